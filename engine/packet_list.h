#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

#include <ogg/ogg.h>

namespace tarnwick {

// The audio packets one encoder has made and not yet handed on, in order,
// each with its granule position counted from the first frame of the data.
// The bytes are kept in chunks of their own, so the list grows and shrinks
// without copying what it holds.
class PacketList {
public:
    void Append(const ogg_packet& packet, int64_t granuleOffset);

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    int64_t Granule(std::size_t index) const { return m_entries[index].granule; }

    // Same bytes, same granule position, same end-of-stream mark.
    bool Same(std::size_t index, const PacketList& other, std::size_t otherIndex) const;

    // False for a packet in which no channel codes any sound (digital
    // silence): such packets come out the same whatever the encoder heard
    // before, so their agreement tells nothing.
    bool CodesSound(std::size_t index, int channels) const;

    // A view of one packet for libogg, valid until the packet is dropped.
    ogg_packet Packet(std::size_t index) const;

    // Forgets the first count packets.
    void DropFront(std::size_t count);

private:
    struct Entry {
        int64_t granule = 0;
        bool endOfStream = false;
        // Counted over every chunk the list ever had.
        std::size_t chunk = 0;
        const unsigned char* bytes = nullptr;
        std::size_t size = 0;
    };

    std::deque<Entry> m_entries;
    // Each chunk is filled up to the capacity it was made with, never beyond,
    // so that the entries' pointers into it stay valid.
    std::deque<std::vector<unsigned char>> m_chunks;
    std::size_t m_chunksDropped = 0;
};

} // namespace tarnwick
