/*
 * Reads and writes single INI values, either directly in the file or in a pending document held in
 * memory. Without a pending document, each read loads the file afresh and each set rewrites it
 * whole. SetFile with a "w" mode starts an empty pending document that serves both reads and sets
 * until Commit writes it out. Keys that are not set again before Commit are therefore gone from
 * the file.
 */
#include "ui/settings/ini_file.h"

#include "engine/base/utf8_text.h"
#include "engine/files/regular_file.h"
#include "engine/files/whole_file_writer.h"
#include "ui/settings/ini_encoding.h"

#include <cstdint>
#include <filesystem>

namespace tarnwick {

namespace {

// Leading decimal number with an optional sign; wraps around on overflow
// as the Windows function does.
int ParseLeadingInt(std::string_view text)
{
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // Unsigned arithmetic makes the wrap well defined: "4294967297" gives 1. Text without leading
    // digits gives 0.
    std::uint32_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
    }
    if (negative)
        value = 0u - value;
    return static_cast<int>(value);
}

// The first count characters of UTF-8 text; a character is never cut.
std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t end = 0;
    while (end < text.size() && count > 0) {
        ++end;
        // Continuation bytes go with their lead byte, so a three-byte character uses up one of
        // count.
        while (end < text.size() && IsUtf8ContinuationByte(static_cast<unsigned char>(text[end])))
            ++end;
        --count;
    }
    return text.substr(0, end);
}

} // namespace

CIniFile::CIniFile(std::string path)
    : m_strPath(std::move(path))
{
}

bool CIniFile::SetFile(const std::string& path, std::string_view mode)
{
    const bool writing = mode.starts_with('w');
    // A mode starting with neither "w" nor "r" is refused. On refusal the old path and pending
    // document stay in place.
    const bool usable = writing ? CanWriteWholeFile(path) : mode.starts_with('r') && ReadWholeFile(path).has_value();
    if (!usable)
        return false;
    m_strPath = path;
    // Sets not yet committed are dropped here.
    m_pending.reset();
    if (writing)
        m_pending.emplace();
    return true;
}

bool CIniFile::Commit()
{
    if (!m_pending)
        return true;
    const bool written = WriteWholeFile(m_strPath, EncodeIniText(m_pending->Serialize()));
    // The pending document goes even when writing failed, so a second Commit does not retry and
    // returns true.
    m_pending.reset();
    return written;
}

int CIniFile::GetInt(std::string_view section, std::string_view key, int defaultValue) const
{
    const std::optional<std::string> value = ReadValue(section, key);
    // "key=" counts as unset here, whereas GetString returns its empty value instead of the
    // default.
    if (!value || value->empty())
        return defaultValue;
    return ParseLeadingInt(*value);
}

bool CIniFile::SetInt(std::string_view section, std::string_view key, int value)
{
    return SetString(section, key, std::to_string(value));
}

std::string CIniFile::GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                                int size) const
{
    if (m_strPath.empty() || size <= 0)
        return {};
    const std::optional<std::string> value = ReadValue(section, key);
    // size counts one more than the characters returned: 5 allows at most 4. The default is cut as
    // well.
    return std::string(FirstCharacters(value ? *value : defaultValue, static_cast<std::size_t>(size - 1)));
}

bool CIniFile::SetString(std::string_view section, std::string_view key, std::string_view value)
{
    if (m_strPath.empty())
        return false;
    if (m_pending) {
        m_pending->SetValue(section, key, value);
        return true;
    }
    // A file that exists but cannot be read ends the set here; otherwise it would be replaced by
    // one holding only this key.
    std::optional<IniDocument> document = LoadDocument();
    if (!document)
        return false;
    document->SetValue(section, key, value);
    return WriteWholeFile(m_strPath, EncodeIniText(document->Serialize()));
}

std::optional<std::string> CIniFile::ReadValue(std::string_view section, std::string_view key) const
{
    if (m_strPath.empty())
        return std::nullopt;
    const std::optional<IniDocument> document = LoadDocument();
    if (!document)
        return std::nullopt;
    const std::string* value = document->FindValue(section, key);
    // The value is copied because the pointer refers into the local document.
    return value ? std::optional<std::string>(*value) : std::nullopt;
}

std::optional<IniDocument> CIniFile::LoadDocument() const
{
    if (m_pending)
        return m_pending;
    if (const std::optional<std::string> bytes = ReadWholeFile(m_strPath))
        return IniDocument::Parse(DecodeIniBytes(*bytes));
    // Only a file known to be absent counts as empty; an error while checking is reported as a
    // failed load.
    std::error_code error;
    if (!std::filesystem::exists(m_strPath, error) && !error)
        return IniDocument();
    return std::nullopt;
}

} // namespace tarnwick
