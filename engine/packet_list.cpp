/*
 * Keeps copies of encoded Ogg packets as entries that point into byte chunks. Append copies a
 * packet into the last chunk, Packet lends that memory back to libogg without copying, and
 * DropFront frees a chunk once no remaining entry lies in it. Entries number their chunks from the
 * first ever made, so the numbers stay right as m_chunksDropped advances.
 */
#include "engine/packet_list.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

} // namespace

void PacketList::Append(const ogg_packet& packet, int64_t granuleOffset)
{
    const auto size = static_cast<std::size_t>(packet.bytes);
    // A packet never straddles two chunks. With 65,000 of 65,536 bytes filled, a 600-byte packet
    // opens a new chunk, because growing this one would move its bytes and leave earlier entries
    // dangling.
    if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < size) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(std::max(kChunkBytes, size));
    }
    std::vector<unsigned char>& chunk = m_chunks.back();
    const std::size_t offset = chunk.size();
    chunk.insert(chunk.end(), packet.packet, packet.packet + size);
    m_entries.push_back({packet.granulepos + granuleOffset, packet.e_o_s != 0, m_chunksDropped + m_chunks.size() - 1,
                        chunk.data() + offset, size});
}

bool PacketList::Same(std::size_t index, const PacketList& other, std::size_t otherIndex) const
{
    const Entry& a = m_entries[index];
    const Entry& b = other.m_entries[otherIndex];
    return a.granule == b.granule && a.endOfStream == b.endOfStream && a.size == b.size
        && std::memcmp(a.bytes, b.bytes, a.size) == 0;
}

bool PacketList::CodesSound(std::size_t index, int channels) const
{
    // An audio packet whose floors are all unused holds the packet type bit,
    // one mode bit, two window bits and one bit per channel; any coded floor
    // adds at least fourteen bits more.
    const std::size_t silentBits = 4 + static_cast<std::size_t>(channels);
    // Two channels need 6 bits, so one byte is silence and two are sound.
    return m_entries[index].size > (silentBits + 7) / 8;
}

ogg_packet PacketList::Packet(std::size_t index) const
{
    const Entry& entry = m_entries[index];
    ogg_packet packet {};
    packet.packet = const_cast<unsigned char*>(entry.bytes);
    packet.bytes = static_cast<long>(entry.size);
    packet.granulepos = entry.granule;
    packet.e_o_s = entry.endOfStream ? 1 : 0;
    return packet;
}

void PacketList::DropFront(std::size_t count)
{
    m_entries.erase(m_entries.begin(), m_entries.begin() + static_cast<std::ptrdiff_t>(count));
    // An emptied list sets this one past the last chunk, so even the chunk being filled is freed.
    const std::size_t firstKept = m_entries.empty() ? m_chunksDropped + m_chunks.size() : m_entries.front().chunk;
    while (m_chunksDropped < firstKept && !m_chunks.empty()) {
        m_chunks.pop_front();
        ++m_chunksDropped;
    }
}

} // namespace tarnwick
