// Settings files come from disk and may hold anything: decoding, parsing,
// editing and writing them back must never crash, and what is written must
// read back as the same text.
#include "ui/settings/ini_document.h"
#include "ui/settings/ini_encoding.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace tarnwick;
    const std::string text = DecodeIniBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    IniDocument document = IniDocument::Parse(text);
    const std::string* before = document.FindValue("設定", "Path");
    const std::string path = before ? *before : std::string();
    document.SetValue("設定", "Quality", "50");

    const std::string written = document.Serialize();
    if (DecodeIniBytes(EncodeIniText(written)) != written)
        std::abort();
    const IniDocument reread = IniDocument::Parse(written);
    const std::string* after = reread.FindValue("設定", "Path");
    if ((after ? *after : std::string()) != path)
        std::abort();
    return 0;
}
