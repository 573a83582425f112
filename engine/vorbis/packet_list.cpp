/*
 * Stores packets as copies, their bytes packed into large chunks, with an entry for each pointing
 * at its place. Append adds at the back and DropFront removes from the front, so chunks fall out
 * of use in the order they were filled. Chunk numbers go on counting after a drop, so an entry's
 * number stays true while the deque shrinks.
 */
#include "engine/vorbis/packet_list.h"

#include <algorithm>
#include <cstring>

namespace tarnwick {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

} // namespace

void PacketList::Append(const ogg_packet& packet, int64_t granuleOffset, const AnalysisStateDigest* carriedState)
{
    const auto size = static_cast<std::size_t>(packet.bytes);
    // A packet is not split: with 536 bytes left in the last chunk, one of 600 starts a new chunk.
    // A packet above 65536 bytes gets a chunk made to hold it.
    if (m_chunks.empty() || m_chunks.back().capacity() - m_chunks.back().size() < size) {
        m_chunks.emplace_back();
        m_chunks.back().reserve(std::max(kChunkBytes, size));
    }
    std::vector<unsigned char>& chunk = m_chunks.back();
    const std::size_t offset = chunk.size();
    chunk.insert(chunk.end(), packet.packet, packet.packet + size);
    Entry entry {packet.granulepos + granuleOffset,     packet.e_o_s != 0,     std::nullopt,
                 m_chunksDropped + m_chunks.size() - 1, chunk.data() + offset, size};
    if (carriedState)
        entry.carriedState = *carriedState;
    m_entries.push_back(entry);
}

bool PacketList::Same(std::size_t index, const PacketList& other, std::size_t otherIndex) const
{
    const Entry& a = m_entries[index];
    const Entry& b = other.m_entries[otherIndex];
    return a.granule == b.granule && a.endOfStream == b.endOfStream && a.size == b.size
        && std::memcmp(a.bytes, b.bytes, a.size) == 0;
}

bool PacketList::SameCarriedState(std::size_t index, const PacketList& other, std::size_t otherIndex) const
{
    // A state unknown on either side gives false, even when it is unknown on both.
    const std::optional<AnalysisStateDigest>& mine = m_entries[index].carriedState;
    return mine && mine == other.m_entries[otherIndex].carriedState;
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
    // Chunks before the first kept entry's are freed: with 2 dropped earlier and numbers 2 to 4
    // held, a first entry in chunk 4 frees two. When no entry is left, all of them go.
    const std::size_t firstKept = m_entries.empty() ? m_chunksDropped + m_chunks.size() : m_entries.front().chunk;
    while (m_chunksDropped < firstKept && !m_chunks.empty()) {
        m_chunks.pop_front();
        ++m_chunksDropped;
    }
}

} // namespace tarnwick
