#include "i18n/program_text.h"

#include <QLocale>
#include <QTranslator>

#include <memory>
#include <optional>

#include "engine/batch.h"

namespace {

constexpr char kContext[] = "Tarnwick";
const QString kEnglishCatalogue = QStringLiteral(":/tarnwick/i18n/tarnwick_en.qm");

// A failed row's log line is its input path followed by this phrase; the
// catalogue holds the whole line as "%1" and the phrase.
constexpr std::string_view kLineEnd = "\r\n";
constexpr std::string_view kFailedRowPhrase =
    std::string_view(kFailedRowSuffix).substr(0, std::string_view(kFailedRowSuffix).size() - kLineEnd.size());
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

}  // namespace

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
    if (text.ends_with(kFailedRowPhrase)) {
        std::optional<std::string> line = Translated(std::string(kPathPlaceholder) + std::string(kFailedRowPhrase));
        if (const size_t at = line ? line->find(kPathPlaceholder) : std::string::npos; at != std::string::npos)
            return line->replace(at, kPathPlaceholder.size(), text.substr(0, text.size() - kFailedRowPhrase.size()));
    }
    return std::string(text);
}

QString ProgramQString(std::string_view text)
{
    return QString::fromStdString(ProgramText(text));
}
