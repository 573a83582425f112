// Turns a translation source (.ts) into a C++ header holding its finished
// translations as a table sorted by source text, so that the programs look
// their texts up without Qt:
//   text_table_generator <input.ts> <output.h>
// Only what the .ts format uses is read: <message> elements with one
// <source> and one <translation>, character data with the five named
// entities and numeric character references. Anything else it cannot take
// (plural forms, a source given twice) fails the build with a message.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

std::string Utf8OfCodePoint(unsigned long code)
{
    std::string out;
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x110000) {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        throw std::runtime_error("character reference out of range");
    }
    return out;
}

std::string Unescaped(std::string_view text)
{
    static const std::map<std::string_view, std::string_view> kNamed {{"amp", "&"},
                                                                      {"lt", "<"},
                                                                      {"gt", ">"},
                                                                      {"quot", "\""},
                                                                      {"apos", "'"}};
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '&') {
            out += text[i];
            continue;
        }
        const size_t end = text.find(';', i);
        if (end == std::string_view::npos)
            throw std::runtime_error("'&' without ';'");
        const std::string_view name = text.substr(i + 1, end - i - 1);
        if (name.starts_with('#')) {
            const bool hex = name.size() > 1 && (name[1] == 'x' || name[1] == 'X');
            const std::string digits(name.substr(hex ? 2 : 1));
            size_t used = 0;
            const unsigned long code = digits.empty() ? 0 : std::stoul(digits, &used, hex ? 16 : 10);
            if (digits.empty() || used != digits.size())
                throw std::runtime_error("bad character reference &" + std::string(name) + ";");
            out += Utf8OfCodePoint(code);
        } else if (const auto named = kNamed.find(name); named != kNamed.end()) {
            out += named->second;
        } else {
            throw std::runtime_error("unknown entity &" + std::string(name) + ";");
        }
        i = end;
    }
    return out;
}

// The element named tag that starts at or after from inside [from, limit):
// its attributes and its character data. The position after its end tag
// goes to next.
struct Element {
    std::string_view attributes;
    std::string_view content;
};

std::optional<Element> FindElement(std::string_view xml, std::string_view tag, size_t from, size_t limit, size_t& next)
{
    const std::string open = "<" + std::string(tag);
    for (size_t at = xml.find(open, from); at != std::string_view::npos && at < limit; at = xml.find(open, at + 1)) {
        const size_t nameEnd = at + open.size();
        if (nameEnd >= xml.size() || (xml[nameEnd] != '>' && xml[nameEnd] != ' ' && xml[nameEnd] != '/'))
            continue;
        const size_t tagEnd = xml.find('>', nameEnd);
        if (tagEnd == std::string_view::npos)
            throw std::runtime_error("unclosed <" + std::string(tag) + ">");
        if (xml[tagEnd - 1] == '/') {
            next = tagEnd + 1;
            return Element {xml.substr(nameEnd, tagEnd - 1 - nameEnd), {}};
        }
        const std::string close = "</" + std::string(tag) + ">";
        const size_t closeAt = xml.find(close, tagEnd + 1);
        if (closeAt == std::string_view::npos || closeAt > limit)
            throw std::runtime_error("<" + std::string(tag) + "> without its end tag");
        next = closeAt + close.size();
        return Element {xml.substr(nameEnd, tagEnd - nameEnd), xml.substr(tagEnd + 1, closeAt - tagEnd - 1)};
    }
    return std::nullopt;
}

// Source text to translation, for every finished translation.
std::map<std::string, std::string> ReadTranslations(std::string_view xml)
{
    std::map<std::string, std::string> table;
    size_t next = 0;
    for (size_t from = 0; const std::optional<Element> message = FindElement(xml, "message", from, xml.size(), next);) {
        from = next;
        const auto begin = static_cast<size_t>(message->content.data() - xml.data());
        const size_t limit = begin + message->content.size();
        if (message->attributes.find("numerus=\"yes\"") != std::string_view::npos)
            throw std::runtime_error("plural forms are not supported");
        size_t after = 0;
        const std::optional<Element> source = FindElement(xml, "source", begin, limit, after);
        const std::optional<Element> translation = FindElement(xml, "translation", begin, limit, after);
        if (!source || !translation)
            throw std::runtime_error("a message without <source> or <translation>");
        // Unfinished, obsolete and vanished entries are not shipped.
        if (translation->attributes.find("type=") != std::string_view::npos || translation->content.empty())
            continue;
        std::string key = Unescaped(source->content);
        if (!table.emplace(key, Unescaped(translation->content)).second)
            throw std::runtime_error("source text given twice: " + key);
    }
    return table;
}

// A C++ string literal of the bytes: printable ASCII as it is, everything
// else as three-digit octal, which no following character can extend.
std::string Literal(std::string_view bytes)
{
    std::string out = "\"";
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '"' && c != '\\' && c != '?') {
            out += c;
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\%03o", byte);
            out += escaped;
        }
    }
    return out + "\"";
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <input.ts> <output.h>\n", argv[0]);
        return 2;
    }
    try {
        std::ifstream in(argv[1], std::ios::binary);
        if (!in)
            throw std::runtime_error("cannot be read");
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::map<std::string, std::string> table = ReadTranslations(xml);

        std::ostringstream header;
        header << "// Made by text_table_generator from the translation source; do not edit.\n"
               << "#pragma once\n\n#include \"i18n/text_pair.h\"\n\n#include <array>\n\n"
               << "namespace tarnwick {\n\n"
               << "// Sorted by source text, byte by byte.\n"
               << "inline constexpr std::array<TextPair, " << table.size() << "> kEnglishTexts {{\n";
        // std::map orders its keys as std::string compares them: bytewise.
        for (const auto& [source, english] : table)
            header << "    {" << Literal(source) << ", " << Literal(english) << "},\n";
        header << "}};\n\n} // namespace tarnwick\n";

        // Makefile generators, unlike Ninja, leave the output's folder to it.
        const std::filesystem::path target(argv[2]);
        if (target.has_parent_path())
            std::filesystem::create_directories(target.parent_path());
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        out << header.str();
        if (!out.flush())
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s: %s\n", argv[0], argv[1], error.what());
        return 1;
    }
    return 0;
}
