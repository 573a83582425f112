/*
 * Looks texts up in a sorted table whose keys are the Japanese texts themselves, and fills in
 * their placeholders. A text without an entry comes back as it was given.
 */
#include "i18n/text_catalogue.h"

#include "i18n/english_texts.h"

#include <algorithm>
#include <atomic>

namespace tarnwick {

namespace {

// Translated uses a binary search, which would miss entries in an unsorted table.
static_assert(std::ranges::is_sorted(kEnglishTexts, {}, &TextPair::source));

constexpr std::string_view kPathPlaceholder = "%1";

// Relaxed order is enough, as no other data is published through this value.
std::atomic<TextLanguage> g_language = TextLanguage::Own;

// The text's form in the chosen language.
std::string_view Translated(std::string_view text)
{
    if (g_language.load(std::memory_order_relaxed) == TextLanguage::Own)
        return text;
    const auto found = std::ranges::lower_bound(kEnglishTexts, text, {}, &TextPair::source);
    // lower_bound gives the first source not less than text, which may be another text or the end.
    return found != kEnglishTexts.end() && found->source == text ? found->english : text;
}

} // namespace

void SetTextLanguage(TextLanguage language)
{
    g_language.store(language, std::memory_order_relaxed);
}

std::string ProgramText(std::string_view text)
{
    return std::string(Translated(text));
}

// The text's form in the chosen language, %1 ... replaced by the arguments.
template <class Arguments> static std::string Substituted(std::string_view text, const Arguments& arguments)
{
    const std::string_view form = Translated(text);
    std::string out;
    for (size_t i = 0; i < form.size(); ++i) {
        // "%1" gives index 0. For "%0" the subtraction is negative and wraps to a huge value, so
        // the '%' is copied as it is, like one at the very end.
        const size_t index = i + 1 < form.size() ? static_cast<size_t>(form[i + 1] - '1') : arguments.size();
        if (form[i] == '%' && index < arguments.size() && index < 9) {
            out += *std::next(arguments.begin(), static_cast<std::ptrdiff_t>(index));
            ++i;
        } else {
            out += form[i];
        }
    }
    return out;
}

std::string ProgramText(std::string_view text, std::initializer_list<std::string_view> arguments)
{
    return Substituted(text, arguments);
}

std::string ProgramText(std::string_view text, const std::vector<std::string>& arguments)
{
    return Substituted(text, arguments);
}

std::string ProgramPathLine(std::string_view line, std::string_view phrase)
{
    if (!line.ends_with(phrase))
        return std::string(line);
    // With the phrase " missing", the line "/a/b missing" looks up "%1 missing" and puts "/a/b" in
    // its place.
    return ProgramText(std::string(kPathPlaceholder).append(phrase), {line.substr(0, line.size() - phrase.size())});
}

} // namespace tarnwick
