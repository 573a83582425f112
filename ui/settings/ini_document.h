#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tarnwick {

// The text of an INI file as its lines, so that setting one key changes
// only that key's line and everything else stays as it was. Section and key
// names match ignoring ASCII case; names and values are trimmed of spaces
// and tabs; the first of equal names counts.
class IniDocument {
public:
    // UTF-8 text; lines end in CR LF or LF.
    static IniDocument Parse(std::string_view text);
    // Every line followed by CR LF.
    std::string Serialize() const;

    // The key's value, or nullptr when the section or the key is missing.
    const std::string* FindValue(std::string_view section, std::string_view key) const;
    // Replaces the key's value; a new key goes to the end of its section, a
    // new section to the end of the text.
    void SetValue(std::string_view section, std::string_view key, std::string_view value);

private:
    enum class LineKind { Section, Key, Other };
    struct Line {
        LineKind kind;
        std::string text;
        std::string name;
        std::string value;
    };

    static Line ParseLine(std::string_view text);
    static Line KeyLine(std::string_view key, std::string_view value);
    // Index of the section's header line, or lines.size() when it is missing.
    std::size_t FindSection(std::string_view section) const;

    std::vector<Line> m_lines;
};

} // namespace tarnwick
