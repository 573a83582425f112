#pragma once

#include "ui/settings/ini_document.h"

#include <optional>
#include <string>
#include <string_view>

namespace tarnwick {

// Integer and string keys of one INI file, with the contract of the Windows
// private-profile functions. Every call reads or writes the file afresh;
// each write replaces the file whole, so it is never left half-written.
// A file bound in mode "w" is written anew: its keys are gathered and the
// file is replaced once, by Commit.
class CIniFile {
public:
    explicit CIniFile(std::string path = {});

    // Binds to path when it can be opened in mode: "r" needs a readable
    // file; "w" needs that the file can be written, and starts an empty
    // file that replaces the one on disk at Commit. On failure the path
    // bound before stays.
    bool SetFile(const std::string& path, std::string_view mode);
    // Writes what was gathered since SetFile(path, "w"), whole; true when
    // there was nothing to write.
    bool Commit();

    // The decimal number the value starts with (optional sign), 0 when it
    // starts with none; defaultValue when the file, section or key is
    // missing or the value is empty.
    int GetInt(std::string_view section, std::string_view key, int defaultValue) const;
    bool SetInt(std::string_view section, std::string_view key, int value);

    // The value, or defaultValue when the file, section or key is missing,
    // cut to size - 1 characters as a buffer of size would hold it.
    std::string GetString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          int size) const;
    bool SetString(std::string_view section, std::string_view key, std::string_view value);

private:
    std::optional<std::string> ReadValue(std::string_view section, std::string_view key) const;
    // The document as the file holds it: empty when the file is missing,
    // nothing when it exists but cannot be read.
    std::optional<IniDocument> LoadDocument() const;

    std::string m_strPath;
    // The new file, between SetFile(path, "w") and Commit.
    std::optional<IniDocument> m_pending;
};

} // namespace tarnwick
