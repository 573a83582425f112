/*
 * Builds the bodies of metadata chunks for WAV inputs and reads the comment header back out of an
 * Ogg file. The builders return the body alone, as WavBuilder::Chunk adds the chunk's id, size and
 * pad byte. RIFF fields go through the little-endian ByteWriter, while the sizes in ID3v2 need the
 * other byte orders that the local helpers write.
 */
#include "tests/support/tag_chunks.h"

#include "tests/support/wav_builder.h"

#include <fstream>
#include <iterator>

#include <ogg/ogg.h>

namespace tarnwick {

namespace {

void PutBigEndian(Bytes& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

// Seven bits a byte, as ID3v2 writes its sizes.
void PutSyncSafe(Bytes& out, uint32_t value)
{
    // Four groups of seven bits, the highest first, hold sizes below 2^28: 300 becomes 00 00 02
    // 2C, as 2 * 128 + 44 = 300.
    for (int shift = 21; shift >= 0; shift -= 7)
        out.push_back(static_cast<uint8_t>((value >> shift) & 0x7F));
}

// UTF-8 of the Basic Multilingual Plane as UTF-16 little-endian.
Bytes Utf16WithBom(const std::string& utf8)
{
    Bytes out {0xFF, 0xFE};
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        uint32_t character = lead;
        std::size_t length = 1;
        // The lead byte tells the length of the sequence and gives the top bits: C3 A9 becomes (3
        // << 6) | 0x29 = 0xE9, stored as E9 00.
        if (lead >= 0xE0) {
            character = lead & 0x0Fu;
            length = 3;
        } else if (lead >= 0xC0) {
            character = lead & 0x1Fu;
            length = 2;
        }
        for (std::size_t k = 1; k < length; ++k)
            character = (character << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        out.push_back(static_cast<uint8_t>(character));
        out.push_back(static_cast<uint8_t>(character >> 8));
        i += length;
    }
    return out;
}

} // namespace

Bytes InfoList(const std::vector<std::pair<std::string, std::string>>& fields, bool terminated)
{
    ByteWriter list;
    list.Id("INFO");
    for (const auto& [id, text] : fields) {
        Bytes body(text.begin(), text.end());
        if (terminated)
            body.push_back(0);
        // The size leaves out the pad byte that keeps the next field at an even offset: "Composer"
        // and its zero are declared as 9 bytes and take 10.
        list.Id(id).U32(static_cast<uint32_t>(body.size())).Append(body);
        if (body.size() % 2 != 0)
            list.Append({0});
    }
    return list.bytes();
}

Bytes Id3v2Tag(int version, const std::vector<std::pair<std::string, std::string>>& frames)
{
    Bytes body;
    for (const auto& [id, text] : frames) {
        Bytes content;
        if (version == 3) {
            // The first byte of a text frame names its encoding: 1 is UTF-16 with a byte-order
            // mark, 3 is UTF-8.
            content.push_back(1);
            const Bytes utf16 = Utf16WithBom(text);
            content.insert(content.end(), utf16.begin(), utf16.end());
        } else {
            content.push_back(3);
            content.insert(content.end(), text.begin(), text.end());
        }
        body.insert(body.end(), id.begin(), id.end());
        // Frame sizes differ by version: 200 is 00 00 00 C8 in version 3 but 00 00 01 48 in
        // version 4.
        if (version == 3)
            PutBigEndian(body, static_cast<uint32_t>(content.size()));
        else
            PutSyncSafe(body, static_cast<uint32_t>(content.size()));
        body.push_back(0);
        body.push_back(0);
        body.insert(body.end(), content.begin(), content.end());
    }
    Bytes tag {'I', 'D', '3', static_cast<uint8_t>(version), 0, 0};
    // Unlike the frame sizes, the size of the tag is sync-safe in both versions; it leaves out the
    // ten-byte header.
    PutSyncSafe(tag, static_cast<uint32_t>(body.size()));
    tag.insert(tag.end(), body.begin(), body.end());
    return tag;
}

Bytes SamplerChunk(const std::vector<std::pair<uint32_t, uint32_t>>& loops, uint32_t loopCount)
{
    ByteWriter sampler;
    // Manufacturer, product, sample period (22675 ns: 44.1 kHz), unity
    // note, pitch fraction, SMPTE format and offset.
    sampler.U32(0).U32(0).U32(22675).U32(60).U32(0).U32(0).U32(0);
    // Written as given, so that a chunk can declare more or fewer loops than it holds.
    sampler.U32(loopCount).U32(0);
    for (std::size_t k = 0; k < loops.size(); ++k)
        sampler.U32(static_cast<uint32_t>(k)).U32(0).U32(loops[k].first).U32(loops[k].second).U32(0).U32(0);
    return sampler.bytes();
}

std::string CommentHeaderBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    char* buffer = ogg_sync_buffer(&sync, static_cast<long>(bytes.size()));
    std::copy(bytes.begin(), bytes.end(), buffer);
    ogg_sync_wrote(&sync, static_cast<long>(bytes.size()));
    ogg_stream_state stream;
    bool streaming = false;
    std::string comments;
    ogg_page page;
    int packets = 0;
    // Anything but 1 means that no whole page could be taken, which ends the search with comments
    // still empty.
    while (comments.empty() && ogg_sync_pageout(&sync, &page) == 1) {
        if (!streaming) {
            ogg_stream_init(&stream, ogg_page_serialno(&page));
            streaming = true;
        }
        ogg_stream_pagein(&stream, &page);
        ogg_packet packet;
        while (comments.empty() && ogg_stream_packetout(&stream, &packet) == 1) {
            // A Vorbis stream opens with its identification header, and the comments come second.
            // The bytes are copied because the packet points into memory of the stream, which is
            // cleared below.
            if (++packets == 2)
                comments.assign(reinterpret_cast<const char*>(packet.packet), static_cast<std::size_t>(packet.bytes));
        }
    }
    if (streaming)
        ogg_stream_clear(&stream);
    ogg_sync_clear(&sync);
    return comments;
}

} // namespace tarnwick
