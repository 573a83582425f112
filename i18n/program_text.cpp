/*
 * Turns the locale into one of the two text languages and hands the catalogue's UTF-8 texts to the
 * dialogs as QString.
 */
#include "i18n/program_text.h"

#include <QLocale>

namespace tarnwick {

bool ShowsOwnTexts(const QLocale& locale)
{
    return locale.language() == QLocale::Japanese || locale.language() == QLocale::C;
}

void SetProgramLanguage(const QLocale& locale)
{
    SetTextLanguage(ShowsOwnTexts(locale) ? TextLanguage::Own : TextLanguage::English);
}

QString ProgramQString(std::string_view text)
{
    return QString::fromStdString(ProgramText(text));
}

} // namespace tarnwick
