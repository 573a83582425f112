#include "playback/sound_buffer.h"
#include "playback/sound_device.h"
#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/small_disk.h"
#include "tests/support/temp_dir.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace tarnwick {

namespace {

using namespace std::chrono_literals;

// The device records onto a disk that fills up after about six seconds of
// sound; OpenAL Soft then declares it lost, as it does when a headset is
// pulled out. The device writes on its own clock and catches up after a
// stall, so the disk is large enough that a loaded machine's stalls cannot
// fill it before the sound is seen playing.
TEST(SoundLostDevice, LostDeviceEndsTheSoundAndPlaybackGoesOnWithoutHarm)
{
    ASSERT_TRUE(SoundCardIsShielded());
    const SmallDisk disk(1024 * 1024);
    if (!disk.Mounted())
        GTEST_SKIP() << "no tmpfs can be mounted here";
    TempDir dir;
    const std::string recording = (disk / "recording.wav").string();
    const std::string conf = dir.File("alsoft.conf");
    WriteBytes(conf,
               "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = 44100\n[wave]\nfile = "
                   + recording + "\n");
    // OpenAL Soft reads its configuration when it opens its first device.
    ASSERT_EQ(::setenv("ALSOFT_CONF", conf.c_str(), 1), 0);
    ASSERT_EQ(::setenv("TARNWICK_RECORDING", recording.c_str(), 1), 0);
    const std::string path = dir.File("tone.ogg");
    WriteBytes(path, EncodeOggTone({.frames = 44100}));

    CSoundDevice device;
    ASSERT_TRUE(device.Init(nullptr));
    CSoundBuffer buffer;
    ASSERT_TRUE(buffer.Load(path));
    buffer.Play(true);
    EXPECT_TRUE(WaitForRecording([](const Recording& r) { return r.SoundingSeconds() >= 0.2; }));
    EXPECT_TRUE(buffer.IsPlaying());
    EXPECT_TRUE(WaitUntilStopped(buffer, 10s));

    // Another sound on the lost device ends at once too.
    ASSERT_TRUE(buffer.Load(path));
    buffer.Play(true);
    EXPECT_TRUE(WaitUntilStopped(buffer, 10s));
    buffer.Stop();
    buffer.Release();
}

} // namespace

} // namespace tarnwick
