#include "engine/tags/wave_description.h"

#include "engine/base/little_endian.h"
#include "engine/files/regular_file.h"
#include "engine/tags/info_text.h"

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <string_view>

#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/tbytevectorstream.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

namespace tarnwick {

namespace {

// A tag chunk larger than this (a cover picture beside the text, at most)
// is passed over rather than held in memory.
constexpr int64_t kLargestTagChunk = 16 << 20;

// The LIST/INFO fields and the Vorbis comment names they stand for; ffmpeg
// writes the track number as IPRT, other tools as ITRK. ISFT, the software
// the file was made with, is left out.
constexpr std::array<std::pair<std::string_view, std::string_view>, 14> kInfoFields {{
    {"IART", "ARTIST"},
    {"ICMT", "COMMENT"},
    {"ICOP", "COPYRIGHT"},
    {"ICRD", "DATE"},
    {"IENG", "ENGINEER"},
    {"IGNR", "GENRE"},
    {"ILNG", "LANGUAGE"},
    {"IMUS", "COMPOSER"},
    {"INAM", "TITLE"},
    {"IPRD", "ALBUM"},
    {"IPRT", "TRACKNUMBER"},
    {"ISBJ", "SUBJECT"},
    {"ITRK", "TRACKNUMBER"},
    {"IWRI", "LYRICIST"},
}};

// Names that would be wrong in the output: what made the source (the
// output is made by this program), and loop points, which come from the
// sampler alone.
constexpr std::array<std::string_view, 5> kLeftOut {"ENCODER", "ENCODING", "ENCODEDBY", "LOOPSTART", "LOOPLENGTH"};

// INFO declares no encoding; TagLib asks this for every field. (TagLib's
// base class has no virtual destructor; the one handler lives for the whole
// program and is never deleted.)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class InfoTextHandler final : public TagLib::RIFF::Info::StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        const std::string text = InfoTextAsUtf8(std::string_view(data.data(), data.size()), UserLanguageIsJapanese());
        return TagLib::String(text, TagLib::String::UTF8);
    }
};
#pragma GCC diagnostic pop

void UseInfoTextHandler()
{
    static const InfoTextHandler handler;
    static std::once_flag installed;
    std::call_once(installed, [] { TagLib::RIFF::Info::Tag::setStringHandler(&handler); });
}

// A Vorbis comment field name is ASCII from 0x20 to 0x7D without '='.
bool IsFieldName(std::string_view name)
{
    return !name.empty()
        && std::all_of(name.begin(), name.end(), [](char c) { return c >= 0x20 && c <= 0x7D && c != '='; });
}

std::string Utf8Of(const TagLib::String& text)
{
    std::string bytes = text.to8Bit(true);
    // The comment library takes C strings.
    bytes.resize(std::min(bytes.size(), bytes.find('\0')));
    return bytes;
}

std::optional<TagLib::ByteVector> ReadChunk(std::FILE* file, const std::optional<ChunkSpan>& chunk)
{
    if (!chunk || chunk->size > kLargestTagChunk)
        return std::nullopt;
    TagLib::ByteVector bytes(static_cast<unsigned int>(chunk->size), '\0');
    if (chunk->size > 0
        && !ReadBytesAt(file, chunk->body, reinterpret_cast<unsigned char*>(bytes.data()), bytes.size()))
        return std::nullopt;
    return bytes;
}

using Fields = std::map<std::string, std::vector<std::string>>;

void AddInfoFields(const TagLib::ByteVector& list, Fields& fields)
{
    UseInfoTextHandler();
    const TagLib::RIFF::Info::Tag info(list);
    for (const auto& [id, text] : info.fieldListMap()) {
        const std::string_view field(id.data(), id.size());
        const auto known = std::find_if(kInfoFields.begin(), kInfoFields.end(),
                                        [&](const auto& entry) { return entry.first == field; });
        if (known != kInfoFields.end())
            fields[std::string(known->second)] = {Utf8Of(text)};
    }
}

// TagLib reads an ID3v2 tag from a file; it is handed one of this chunk
// alone, so that it never reads the samples nor any chunk it was not given.
void AddId3Fields(const TagLib::ByteVector& tag, Fields& fields)
{
    const auto littleEndian = [](uint32_t value) { return TagLib::ByteVector::fromUInt(value, false); };
    TagLib::ByteVector riff("RIFF");
    riff.append(littleEndian(4 + 8 + tag.size() + (tag.size() & 1)));
    riff.append("WAVE");
    riff.append("id3 ");
    riff.append(littleEndian(tag.size()));
    riff.append(tag);
    if (tag.size() & 1)
        riff.append('\0');
    TagLib::ByteVectorStream stream(riff);
    TagLib::RIFF::WAV::File wave(&stream, false);
    if (!wave.isValid() || !wave.hasID3v2Tag())
        return;
    for (const auto& [key, values] : wave.ID3v2Tag()->properties()) {
        std::vector<std::string>& kept = fields[Utf8Of(key)];
        kept.clear();
        for (const TagLib::String& value : values)
            kept.push_back(Utf8Of(value));
    }
}

} // namespace

WaveDescription ReadWaveDescription(std::FILE* file, const WaveLayout& layout, int64_t frames)
{
    WaveDescription description;
    const std::optional<int64_t> length = LengthOf(file);
    if (!length)
        return description;
    const DescriptionChunks chunks = FindDescriptionChunks(file, layout, *length);
    if (chunks.sampler)
        description.loop = ReadSampleLoop(file, *chunks.sampler, frames);
    Fields fields;
    if (const std::optional<TagLib::ByteVector> list = ReadChunk(file, chunks.info))
        AddInfoFields(*list, fields);
    // ID3v2's value wins where both hold a field.
    if (const std::optional<TagLib::ByteVector> tag = ReadChunk(file, chunks.id3))
        AddId3Fields(*tag, fields);
    for (const auto& [name, values] : fields) {
        if (!IsFieldName(name) || std::find(kLeftOut.begin(), kLeftOut.end(), name) != kLeftOut.end())
            continue;
        for (const std::string& value : values) {
            if (!value.empty())
                description.tags.push_back({name, value});
        }
    }
    return description;
}

} // namespace tarnwick
