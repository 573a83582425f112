/*
 * Checks that Qt's own texts, such as the Cancel button's, turn Japanese for a Japanese locale and
 * stay English for the others tried.
 */
#include "i18n/qt_catalogue.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QtTest>

namespace tarnwick {

class QtCatalogueTest : public QObject {
    Q_OBJECT
private slots:
    void qtTextsFollowOnlyJapanese_data();
    void qtTextsFollowOnlyJapanese();
};

void QtCatalogueTest::qtTextsFollowOnlyJapanese_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("cancel");
    QTest::newRow("Japanese") << "ja_JP" << QStringLiteral("キャンセル");
    QTest::newRow("C") << "C"
                       << "Cancel";
    QTest::newRow("English") << "en_US"
                             << "Cancel";
    // Qt has a German catalogue, but the program's own texts are English there.
    QTest::newRow("German") << "de_DE"
                            << "Cancel";
}

void QtCatalogueTest::qtTextsFollowOnlyJapanese()
{
    QFETCH(QString, locale);
    QFETCH(QString, cancel);
    const QString japanese = QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_ja.qm");
    // Checked in each row, so without the catalogue the whole test is skipped, not failed.
    if (!QFileInfo::exists(japanese))
        QSKIP("Qt's Japanese catalogue is not installed (qt6-translations-l10n)");

    // Kept in a variable so that the result still exists when the text is looked up below.
    const auto catalogue = InstallQtCatalogue(QLocale(locale));
    // The expected word doubles as the flag: a word other than "Cancel" means a catalogue must
    // have been installed.
    QCOMPARE(catalogue != nullptr, cancel != QLatin1String("Cancel"));
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

} // namespace tarnwick

QTEST_GUILESS_MAIN(tarnwick::QtCatalogueTest)
#include "qt_catalogue_test.moc"
