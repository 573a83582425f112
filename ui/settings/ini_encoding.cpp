#include "ui/settings/ini_encoding.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <iconv.h>

namespace tarnwick {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Converts between encodings. A byte that cannot be converted fails the
// whole conversion, or becomes replacement when one is given.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view input,
                                   std::optional<std::string_view> replacement = std::nullopt)
{
    iconv_t converter = iconv_open(to, from);
    if (converter == reinterpret_cast<iconv_t>(-1))
        return std::nullopt;
    // Every input byte yields at most one three-byte replacement or a
    // character of at most four bytes.
    std::string output(input.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(input.data());
    std::size_t inLeft = input.size();
    char* out = output.data();
    std::size_t outLeft = output.size();
    std::optional<std::string> result;
    while (true) {
        if (iconv(converter, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1)) {
            result = output.substr(0, output.size() - outLeft);
            break;
        }
        if ((errno != EILSEQ && errno != EINVAL) || !replacement || outLeft < replacement->size())
            break;
        out = std::copy(replacement->begin(), replacement->end(), out);
        outLeft -= replacement->size();
        ++in;
        --inLeft;
    }
    iconv_close(converter);
    return result;
}

} // namespace

std::string DecodeIniBytes(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        return Convert("UTF-8", "UTF-8", bytes.substr(kUtf8Bom.size()), kReplacementCharacter).value_or(std::string());
    // Japanese CP932 text is hardly ever valid UTF-8, while UTF-8 often
    // passes for CP932, so UTF-8 is tried first.
    if (auto text = Convert("UTF-8", "UTF-8", bytes))
        return *text;
    if (auto text = Convert("UTF-8", "CP932", bytes))
        return *text;
    return Convert("UTF-8", "CP932", bytes, kReplacementCharacter).value_or(std::string());
}

std::string EncodeIniText(std::string_view text)
{
    // CP932 only when it reads back as the same text; the rare CP932 bytes
    // that also pass for UTF-8 go behind the byte-order mark instead.
    if (auto bytes = Convert("CP932", "UTF-8", text); bytes && DecodeIniBytes(*bytes) == text)
        return *bytes;
    return std::string(kUtf8Bom) + std::string(text);
}

} // namespace tarnwick
