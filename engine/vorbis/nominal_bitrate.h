#pragma once

namespace tarnwick {

// The encoder's nominal bitrate, in kbit/s, for a stereo 44.1 kHz source at
// the Vorbis quality; 0 when the encoder refuses the quality.
int NominalBitrateKbps(float quality);

} // namespace tarnwick
