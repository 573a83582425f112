#include "engine/packet_list.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

} // namespace

void PacketList::Append(const ogg_packet& packet, int64_t granuleOffset)
{
    const auto size = static_cast<std::size_t>(packet.bytes);
    if (chunks_.empty() || chunks_.back().capacity() - chunks_.back().size() < size) {
        chunks_.emplace_back();
        chunks_.back().reserve(std::max(kChunkBytes, size));
    }
    std::vector<unsigned char>& chunk = chunks_.back();
    const std::size_t offset = chunk.size();
    chunk.insert(chunk.end(), packet.packet, packet.packet + size);
    entries_.push_back({packet.granulepos + granuleOffset, packet.e_o_s != 0, chunksDropped_ + chunks_.size() - 1,
                        chunk.data() + offset, size});
}

bool PacketList::Same(std::size_t index, const PacketList& other, std::size_t otherIndex) const
{
    const Entry& a = entries_[index];
    const Entry& b = other.entries_[otherIndex];
    return a.granule == b.granule && a.endOfStream == b.endOfStream && a.size == b.size
        && std::memcmp(a.bytes, b.bytes, a.size) == 0;
}

bool PacketList::CodesSound(std::size_t index, int channels) const
{
    // An audio packet whose floors are all unused holds the packet type bit,
    // one mode bit, two window bits and one bit per channel; any coded floor
    // adds at least fourteen bits more.
    const std::size_t silentBits = 4 + static_cast<std::size_t>(channels);
    return entries_[index].size > (silentBits + 7) / 8;
}

ogg_packet PacketList::Packet(std::size_t index) const
{
    const Entry& entry = entries_[index];
    ogg_packet packet {};
    packet.packet = const_cast<unsigned char*>(entry.bytes);
    packet.bytes = static_cast<long>(entry.size);
    packet.granulepos = entry.granule;
    packet.e_o_s = entry.endOfStream ? 1 : 0;
    return packet;
}

void PacketList::DropFront(std::size_t count)
{
    entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(count));
    const std::size_t firstKept = entries_.empty() ? chunksDropped_ + chunks_.size() : entries_.front().chunk;
    while (chunksDropped_ < firstKept && !chunks_.empty()) {
        chunks_.pop_front();
        ++chunksDropped_;
    }
}
