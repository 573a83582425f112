#pragma once

#include "engine/vorbis/analysis_state.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <ogg/ogg.h>

namespace tarnwick {

// The audio packets one encoder has made and not yet handed on, in order,
// each with its granule position counted from the first frame of the data.
// The bytes are kept in chunks of their own, so the list grows and shrinks
// without copying what it holds.
class PacketList {
public:
    // carriedState, when given, is the analysis state the packet's block was
    // encoded from.
    void Append(const ogg_packet& packet, int64_t granuleOffset, const AnalysisStateDigest* carriedState = nullptr);

    std::size_t Count() const { return m_entries.size(); }
    bool Empty() const { return m_entries.empty(); }
    int64_t Granule(std::size_t index) const { return m_entries[index].granule; }

    // Same bytes, same granule position, same end-of-stream mark.
    bool Same(std::size_t index, const PacketList& other, std::size_t otherIndex) const;

    // Both packets were encoded from the same analysis state, as far as both
    // lists know it.
    bool SameCarriedState(std::size_t index, const PacketList& other, std::size_t otherIndex) const;

    // The analysis state the packet's block was encoded from, where known.
    const std::optional<AnalysisStateDigest>& CarriedState(std::size_t index) const
    {
        return m_entries[index].carriedState;
    }

    // A view of one packet for libogg, valid until the packet is dropped.
    ogg_packet Packet(std::size_t index) const;

    // Forgets the first count packets.
    void DropFront(std::size_t count);

private:
    struct Entry {
        int64_t granule = 0;
        bool endOfStream = false;
        std::optional<AnalysisStateDigest> carriedState;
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
