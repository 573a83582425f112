#include "ui/settings/ini_encoding.h"

#include "engine/base/text_encoding.h"

namespace tarnwick {

namespace {

constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

} // namespace

std::string DecodeIniBytes(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8Bom))
        return ConvertText("UTF-8", "UTF-8", bytes.substr(kUtf8Bom.size()), kReplacementCharacter)
            .value_or(std::string());
    // Japanese CP932 text is hardly ever valid UTF-8, while UTF-8 often
    // passes for CP932, so UTF-8 is tried first.
    if (auto text = ConvertText("UTF-8", "UTF-8", bytes))
        return *text;
    if (auto text = ConvertText("UTF-8", "CP932", bytes))
        return *text;
    return ConvertText("UTF-8", "CP932", bytes, kReplacementCharacter).value_or(std::string());
}

std::string EncodeIniText(std::string_view text)
{
    // CP932 only when it reads back as the same text; the rare CP932 bytes
    // that also pass for UTF-8 go behind the byte-order mark instead.
    if (auto bytes = ConvertText("CP932", "UTF-8", text); bytes && DecodeIniBytes(*bytes) == text)
        return *bytes;
    return std::string(kUtf8Bom) + std::string(text);
}

} // namespace tarnwick
