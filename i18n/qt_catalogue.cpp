/*
 * Loads Qt's own Japanese translations and installs them for the application.
 */
#include "i18n/qt_catalogue.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace tarnwick {

std::unique_ptr<QTranslator> InstallQtCatalogue(const QLocale& locale)
{
    if (locale.language() != QLocale::Japanese)
        return nullptr;
    auto catalogue = std::make_unique<QTranslator>();
    if (!catalogue->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return nullptr;
    // The application keeps only a pointer; destroying the translator takes it out again, so the
    // caller must hold on to it.
    QCoreApplication::installTranslator(catalogue.get());
    return catalogue;
}

} // namespace tarnwick
