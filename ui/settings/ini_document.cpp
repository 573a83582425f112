/*
 * Splits INI text into classified lines, looks keys up in them, and joins them again. Each line
 * keeps its raw text beside the parsed name and value: lookups use the parsed parts, while
 * Serialize writes only the raw text. Code that changes a line must therefore keep both in step,
 * which SetValue does by building its key lines through KeyLine.
 */
#include "ui/settings/ini_document.h"

#include "engine/base/ascii_text.h"

#include <algorithm>

namespace tarnwick {

namespace {

std::string_view Trim(std::string_view text)
{
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

bool NamesMatch(std::string_view a, std::string_view b)
{
    return CompareIgnoringAsciiCase(a, b) == 0;
}

} // namespace

IniDocument IniDocument::Parse(std::string_view text)
{
    IniDocument document;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        // Text that ends in a line break yields no extra empty line: "a" and "a\n" both parse to
        // one line.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        document.m_lines.push_back(ParseLine(line));
    }
    return document;
}

std::string IniDocument::Serialize() const
{
    std::string text;
    for (const Line& line : m_lines) {
        text += line.text;
        text += "\r\n";
    }
    return text;
}

const std::string* IniDocument::FindValue(std::string_view section, std::string_view key) const
{
    // For a missing section the index starts beyond the end, so the loop is skipped. The search
    // stops at the next header, so keys under a repeated header of the same name are not found.
    for (std::size_t i = FindSection(section) + 1; i < m_lines.size(); ++i) {
        const Line& line = m_lines[i];
        if (line.kind == LineKind::Section)
            break;
        if (line.kind == LineKind::Key && NamesMatch(line.name, key))
            return &line.value;
    }
    return nullptr;
}

void IniDocument::SetValue(std::string_view section, std::string_view key, std::string_view value)
{
    const std::size_t header = FindSection(section);
    if (header == m_lines.size()) {
        m_lines.push_back({LineKind::Section, "[" + std::string(section) + "]", std::string(section), {}});
        m_lines.push_back(KeyLine(key, value));
        return;
    }
    std::size_t insertAt = header + 1;
    for (std::size_t i = header + 1; i < m_lines.size() && m_lines[i].kind != LineKind::Section; ++i) {
        Line& line = m_lines[i];
        if (line.kind == LineKind::Key && NamesMatch(line.name, key)) {
            // Keeps the key's spelling from the file, but spaces around "=" are dropped.
            line = KeyLine(line.name, value);
            return;
        }
        // A new key goes after the last non-blank line: in "[a]", "x=1", "", "[b]" it is inserted
        // at index 2, before the blank line that separates the sections.
        if (!Trim(line.text).empty())
            insertAt = i + 1;
    }
    m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(insertAt), KeyLine(key, value));
}

IniDocument::Line IniDocument::ParseLine(std::string_view text)
{
    const std::string_view trimmed = Trim(text);
    if (!trimmed.empty() && trimmed.front() == '[') {
        // For "[ab]" the bracket is at 3, so two characters are taken; without a "]" the huge
        // count takes the rest of the line.
        const std::string_view inside = trimmed.substr(1, trimmed.find(']') - 1);
        return {LineKind::Section, std::string(text), std::string(Trim(inside)), {}};
    }
    const std::size_t equals = trimmed.find('=');
    if (trimmed.empty() || trimmed.front() == ';' || equals == std::string_view::npos)
        return {LineKind::Other, std::string(text), {}, {}};
    return {LineKind::Key, std::string(text), std::string(Trim(trimmed.substr(0, equals))),
            std::string(Trim(trimmed.substr(equals + 1)))};
}

IniDocument::Line IniDocument::KeyLine(std::string_view key, std::string_view value)
{
    std::string text = std::string(key) + "=" + std::string(value);
    // The value is trimmed as ParseLine would trim it, so a lookup gives the same result before
    // and after the text is written and parsed again.
    return {LineKind::Key, text, std::string(key), std::string(Trim(value))};
}

std::size_t IniDocument::FindSection(std::string_view section) const
{
    const auto found = std::ranges::find_if(
        m_lines, [&](const Line& line) { return line.kind == LineKind::Section && NamesMatch(line.name, section); });
    return static_cast<std::size_t>(found - m_lines.begin());
}

} // namespace tarnwick
