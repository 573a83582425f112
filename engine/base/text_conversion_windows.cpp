#include "engine/base/text_encoding.h"

#include <string_view>

#include <windows.h>

namespace tarnwick {

namespace {

// The code pages of the encodings the program converts between.
unsigned CodePageOf(std::string_view name)
{
    if (name == "UTF-8")
        return CP_UTF8;
    if (name == "CP932")
        return 932;
    if (name == "CP1252")
        return 1252;
    return 0;
}

} // namespace

// Windows has no iconv: through UTF-16, every byte checked, so that a byte
// the code page cannot hold fails as it does there (or becomes replacement).
std::optional<std::string> ConvertText(const char* to, const char* from, std::string_view input,
                                       std::optional<std::string_view> replacement)
{
    const unsigned toPage = CodePageOf(to);
    const unsigned fromPage = CodePageOf(from);
    if (toPage == 0 || fromPage == 0)
        return std::nullopt;
    std::wstring wide;
    for (std::size_t at = 0; at < input.size();) {
        // The longest sequence from here that converts, at most four bytes.
        std::size_t taken = 0;
        wchar_t characters[4];
        int made = 0;
        for (std::size_t length = 1; length <= 4 && at + length <= input.size() && made == 0; ++length) {
            made = ::MultiByteToWideChar(fromPage, MB_ERR_INVALID_CHARS, input.data() + at, static_cast<int>(length),
                                         characters, 4);
            taken = length;
        }
        if (made == 0) {
            if (!replacement)
                return std::nullopt;
            wide += L'\xFFFD';
            ++at;
            continue;
        }
        wide.append(characters, static_cast<std::size_t>(made));
        at += taken;
    }
    if (wide.empty())
        return std::string();
    BOOL lost = FALSE;
    const int length = ::WideCharToMultiByte(toPage, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                             toPage == CP_UTF8 ? nullptr : &lost);
    std::string output(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(toPage, 0, wide.data(), static_cast<int>(wide.size()), output.data(), length, nullptr,
                          toPage == CP_UTF8 ? nullptr : &lost);
    if (lost && !replacement)
        return std::nullopt;
    return output;
}

} // namespace tarnwick
