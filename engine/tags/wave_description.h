#pragma once

#include "engine/wave/sample_loop.h"
#include "engine/wave/wave_layout.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// A comment of the Vorbis comment header: a field name, a value in UTF-8.
struct Comment {
    std::string name;
    std::string value;

    bool operator==(const Comment&) const = default;
};

// What a WAV file says about its sound besides the samples.
struct WaveDescription {
    // The sampler's first loop, where it lies inside the sound.
    std::optional<SampleLoop> loop;
    // The tags of its LIST/INFO and ID3v2 chunks under the Vorbis comment
    // names (TagLib's property names), ID3v2's value where both hold a
    // field, ordered by name, one per value, none empty; nothing that names
    // the software the file was made with, and no loop points (those come
    // from the sampler alone).
    std::vector<Comment> tags;
};

// Reads the description of the open WAV file of this layout and frame
// count, through the file as it is open. A chunk that lies or breaks off
// gives what could be read of it, or nothing; the file's samples are never
// looked at.
WaveDescription ReadWaveDescription(std::FILE* file, const WaveLayout& layout, int64_t frames);

} // namespace tarnwick
