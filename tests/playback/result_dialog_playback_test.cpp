#include "playback/sound_device.h"
#include "res/result_dialog_controls.h"
#include "tests/playback/result_dialog_driver.h"
#include "tests/playback/result_dialog_recording.h"
#include "tests/playback/wave_session.h"

#include <QFileInfo>
#include <QTimer>
#include <QtTest>

namespace tarnwick {

using namespace ResultDlgControl;

namespace {

enum class Request { Stop, Play, ClearLoop };

// A request made once the recording holds this much sound.
struct Step {
    double afterSeconds;
    Request request;
};

// How a playback ends: gone silent by itself or by a request, or still
// sounding when the dialog is closed.
enum class End { Silence, Sound };

} // namespace

} // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::Step)
Q_DECLARE_METATYPE(tarnwick::End)
Q_DECLARE_METATYPE(QList<tarnwick::Step>)

namespace tarnwick {

// Requests while a sound plays, and how long it goes on.
class ResultDialogPlaybackTest : public ResultDialogRecordingTest {
    Q_OBJECT
private slots:
    void playbackRequests_data();
    void playbackRequests();
    void soundOutlivesTheModalRunUntilTheDialogGoes();
};

void ResultDialogPlaybackTest::playbackRequests_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("toneSeconds");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<End>("end");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("once") << false << 0.3 << QList<Step> {} << End::Silence << 0.25 << 0.35;
    // Long sounds where a request must come while they play; stopping or
    // playing again at once is told from ending with the sound by far.
    QTest::newRow("stopped") << false << 2.0 << QList<Step> {{0.1, Request::Stop}} << End::Silence << 0.1 << 1.0;
    QTest::newRow("played again while playing")
        << false << 1.0 << QList<Step> {{0.15, Request::Play}} << End::Silence << 1.1 << 1.9;
    QTest::newRow("continuous") << true << 0.3 << QList<Step> {} << End::Sound << 0.75 << 10.0;
    QTest::newRow("continuous, box cleared while playing")
        << true << 0.3 << QList<Step> {{0.05, Request::ClearLoop}} << End::Sound << 0.75 << 10.0;
    QTest::newRow("continuous, then stopped")
        << true << 1.0 << QList<Step> {{1.2, Request::Stop}} << End::Silence << 1.2 << 1.8;
}

// Requests come, and the dialog closes, when the recording shows the sound
// played so far: a loaded machine delays the device, not what it records.
void ResultDialogPlaybackTest::playbackRequests()
{
    QFETCH(bool, loop);
    QFETCH(double, toneSeconds);
    QFETCH(QList<Step>, steps);
    QFETCH(End, end);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);
    const std::string tone = Tone("tone.ogg", 440.0, toneSeconds);
    MessageLog messages;
    auto dialog = ShowResultDialog({tone});

    SelectOutput(*dialog, tone);
    dialog->CheckDlgButton(kLoopCheck, loop);
    ClickDlgButton(*dialog, kPlayButton);
    for (const Step& step : steps) {
        QVERIFY(WaitForSound(step.afterSeconds));
        switch (step.request) {
        case Request::Stop:
            ClickDlgButton(*dialog, kStopButton);
            break;
        case Request::Play:
            ClickDlgButton(*dialog, kPlayButton);
            break;
        case Request::ClearLoop:
            dialog->CheckDlgButton(kLoopCheck, false);
            break;
        }
    }
    Recording recording;
    if (end == End::Silence) {
        QVERIFY(WaitForRecording(EndedInSilence));
        recording = CloseAndRecord(dialog);
    } else {
        QVERIFY(WaitForSound(minSeconds));
        VerifySoundsUntilClosed(dialog);
        recording = Recording::Load(RecordingPath());
    }

    QCOMPARE(messages.Texts(), QStringList());
    const double sounding = recording.SoundingSeconds();
    QVERIFY2(sounding >= minSeconds && sounding <= maxSeconds, qPrintable(QString::number(sounding)));
}

void ResultDialogPlaybackTest::soundOutlivesTheModalRunUntilTheDialogGoes()
{
    const std::string tone = Tone("tone.ogg", 440.0, 0.2);
    const QString recordingPath = QString::fromStdString(RecordingPath());
    MessageLog messages;
    auto dialog = std::make_unique<CResultDlg>();
    dialog->m_outputs = {tone};
    QTimer::singleShot(0, dialog.get(), [&] {
        SelectOutput(*dialog, tone);
        dialog->CheckDlgButton(kLoopCheck, true);
        ClickDlgButton(*dialog, kPlayButton);
        QTimer::singleShot(300, dialog.get(), [&] { ClickDlgButton(*dialog, IDCANCEL); });
    });
    QCOMPARE(dialog->DoModal(), IDCANCEL);
    QVERIFY(!dialog->isVisible());
    // Past the modal run by more than the sound's own length.
    const size_t modalEnd = Recording::Load(RecordingPath()).Frames();
    QVERIFY(WaitForRecording(
        [&](const Recording& r) { return r.SoundingSpan().second >= modalEnd + static_cast<size_t>(0.3 * kRate); }));
    VerifySoundsUntilClosed(dialog);

    QVERIFY(!CSoundDevice::GetDirectSound());
    const qint64 size = QFileInfo(recordingPath).size();
    QTest::qWait(200);
    QCOMPARE(QFileInfo(recordingPath).size(), size);
    QCOMPARE(messages.Texts(), QStringList());
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::ResultDialogPlaybackTest)
#include "result_dialog_playback_test.moc"
