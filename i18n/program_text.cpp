#include "i18n/program_text.h"

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>

namespace tarnwick {

namespace {

constexpr char kContext[] = "Tarnwick";
const QString kEnglishCatalogue = QStringLiteral(":/tarnwick/i18n/tarnwick_en.qm");
constexpr std::string_view kPathPlaceholder = "%1";

std::unique_ptr<QTranslator>& Translator()
{
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::optional<std::string> Translated(std::string_view text)
{
    const std::unique_ptr<QTranslator>& translator = Translator();
    if (!translator)
        return std::nullopt;
    const QString translation = translator->translate(kContext, std::string(text).c_str());
    if (translation.isEmpty())
        return std::nullopt;
    return translation.toStdString();
}

} // namespace

bool ShowsOwnTexts(const QLocale& locale)
{
    return locale.language() == QLocale::Japanese || locale.language() == QLocale::C;
}

void SetProgramLanguage(const QLocale& locale)
{
    std::unique_ptr<QTranslator>& translator = Translator();
    translator.reset();
    if (ShowsOwnTexts(locale))
        return;
    auto english = std::make_unique<QTranslator>();
    if (english->load(kEnglishCatalogue))
        translator = std::move(english);
}

std::string ProgramText(std::string_view text)
{
    if (text.empty())
        return {};
    if (std::optional<std::string> whole = Translated(text))
        return *whole;
    return std::string(text);
}

std::string ProgramPathLine(std::string_view line, std::string_view phrase)
{
    if (!line.ends_with(phrase))
        return std::string(line);
    std::optional<std::string> form = Translated(std::string(kPathPlaceholder) + std::string(phrase));
    if (const size_t at = form ? form->find(kPathPlaceholder) : std::string::npos; at != std::string::npos)
        return form->replace(at, kPathPlaceholder.size(), line.substr(0, line.size() - phrase.size()));
    return std::string(line);
}

QString ProgramQString(std::string_view text)
{
    return QString::fromStdString(ProgramText(text));
}

} // namespace tarnwick
