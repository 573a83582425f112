/*
 * Turns a template's UTF-8 family name and point size into a QFont, once the substitutes for the
 * Japanese family are registered.
 */
#include "winsys/dialog_font.h"

#include <QStringList>

#include <mutex>

namespace tarnwick {

namespace {

void RegisterFontStandIns()
{
    static std::once_flag once;
    // Qt's substitution table serves the whole process and is keyed by the requested name, so one
    // run is enough, with an entry for each spelling.
    std::call_once(once, [] {
        const QStringList ipaProportional {QStringLiteral("IPAPGothic"), QStringLiteral("IPA Pゴシック")};
        QFont::insertSubstitutions(QStringLiteral("ＭＳ Ｐゴシック"), ipaProportional);
        QFont::insertSubstitutions(QStringLiteral("MS PGothic"), ipaProportional);
    });
}

} // namespace

QFont DialogFont(const DialogTemplate& dialog)
{
    RegisterFontStandIns();
    QFont font(QString::fromUtf8(dialog.fontFamily.data(), static_cast<qsizetype>(dialog.fontFamily.size())));
    font.setPointSize(dialog.fontPointSize);
    return font;
}

} // namespace tarnwick
