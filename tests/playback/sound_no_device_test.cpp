#include "playback/sound_buffer.h"
#include "playback/sound_device.h"
#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

// OpenAL Soft is set up here with a wave backend that has no file, so no
// device can be opened.
TEST(SoundNoDevice, InitFailsAndPlaybackIsRefusedWithoutHarm)
{
    ASSERT_TRUE(SoundCardIsShielded());
    TempDir dir;
    const std::string path = dir.File("tone.ogg");
    WriteBytes(path, EncodeOggTone({.frames = 4410}));

    CSoundDevice device;
    EXPECT_FALSE(device.Init(nullptr));
    EXPECT_FALSE(CSoundDevice::GetDirectSound());
    {
        CSoundDevice another;
        EXPECT_FALSE(another.Init(nullptr));
    }

    CSoundBuffer buffer;
    EXPECT_FALSE(buffer.Load(path));
    buffer.Play(true);
    EXPECT_FALSE(buffer.IsPlaying());
    buffer.Stop();
    buffer.Release();
}

} // namespace

} // namespace tarnwick
