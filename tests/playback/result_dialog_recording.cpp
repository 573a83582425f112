#include "tests/playback/result_dialog_recording.h"

#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"

#include <QtTest>

#include <cmath>

namespace tarnwick {

namespace {

// A stretch of silence after the sound that shows it has ended.
constexpr double kSilenceSeconds = 0.2;
// How far before the close the sound may seem to end where it went on to
// the close: the edges of the tone's encoding.
constexpr double kEdgeSeconds = 0.05;

} // namespace

bool EndedInSilence(const Recording& recording)
{
    return recording.SoundingSeconds() > 0 && recording.SilentTailSeconds() >= kSilenceSeconds;
}

bool WaitForSound(double seconds)
{
    return WaitForRecording([seconds](const Recording& r) { return r.SoundingSeconds() >= seconds; });
}

void ResultDialogRecordingTest::initTestCase()
{
    const testing::AssertionResult shielded = SoundCardIsShielded();
    QVERIFY2(static_cast<bool>(shielded), shielded.message());
    QVERIFY(!RecordingPath().empty());
}

std::string ResultDialogRecordingTest::Tone(const std::string& name, double frequency, double seconds)
{
    const std::string path = m_dir.File(name);
    WriteBytes(path, EncodeOggTone({.frames = std::lround(seconds * kRate), .frequencies = {frequency}}));
    return path;
}

Recording ResultDialogRecordingTest::CloseAndRecord(std::unique_ptr<CResultDlg>& dialog)
{
    dialog.reset();
    return Recording::Load(RecordingPath());
}

void ResultDialogRecordingTest::VerifySoundsUntilClosed(std::unique_ptr<CResultDlg>& dialog)
{
    const Recording before = Recording::Load(RecordingPath());
    const Recording recording = CloseAndRecord(dialog);
    const double end = recording.Seconds(recording.SoundingSpan().second);
    const double closed = before.Seconds(before.Frames());
    QVERIFY2(end + kEdgeSeconds >= closed, qPrintable(QStringLiteral("%1 < %2").arg(end).arg(closed)));
}

} // namespace tarnwick
