/*
 * Drives the result dialog with mouse clicks, as a user would, and judges playback by the WAV file
 * the sound device writes. A test puts tones in a scratch folder, shows the dialog, makes its
 * requests and waits until the recording holds enough sound or silence. Destroying the dialog
 * closes the device, so the final measurements are taken after that. Message boxes are collected
 * meanwhile and compared with the expected texts.
 */
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>
#include <filesystem>

#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/pcm_signals.h"
#include "tests/playback/recording.h"
#include "res/result_dialog_controls.h"
#include "tests/playback/result_dialog_driver.h"
#include "playback/sound_device.h"
#include "tests/support/temp_dir.h"
#include "tests/playback/wave_session.h"
#include "winsys/application_name.h"
#include "winsys/list_box.h"

namespace tarnwick {

using namespace ResultDlgControl;

namespace {

constexpr double kRate = 44100.0;

enum class Request { Stop, Play, ClearLoop };

// How an entry is chosen and played.
enum class Choice { DoubleClickEntry, DoubleClickBlank, PlayButton };

// What stands at an output's path besides a file.
enum class Entry { File, Pipe, Folder, Device };

// The check macros return only from this helper: after a failure the calling test runs on, though
// it is marked as failed.
void MakeEntry(const std::string& path, Entry kind)
{
    switch (kind) {
    case Entry::File:
        // Makes nothing, as the caller has already written any content; without content the path
        // stays missing.
        break;
    case Entry::Pipe:
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Entry::Folder:
        QVERIFY(std::filesystem::create_directory(path));
        break;
    case Entry::Device:
        // A link to the device is enough, as creating a device node needs privileges. Reading
        // /dev/zero would never come to an end.
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    }
}

// A request made once the recording holds this much sound.
struct Step {
    // Measured over the whole recording, from its first sound to its last, not from the previous
    // step.
    double afterSeconds;
    Request request;
};

// How a playback ends: gone silent by itself or by a request, or still
// sounding when the dialog is closed.
enum class End { Silence, Sound };

// A stretch of silence after the sound that shows it has ended.
constexpr double kSilenceSeconds = 0.2;
// How far before the close the sound may seem to end where it went on to
// the close: the edges of the tone's encoding.
constexpr double kEdgeSeconds = 0.05;

bool EndedInSilence(const Recording& recording)
{
    // Sound must have come first, or the silence before playback starts would already count as the
    // end.
    return recording.SoundingSeconds() > 0 && recording.SilentTailSeconds() >= kSilenceSeconds;
}

// Waits until the recording holds this much sound.
bool WaitForSound(double seconds)
{
    return WaitForRecording([seconds](const Recording& r) { return r.SoundingSeconds() >= seconds; });
}

} // namespace

} // namespace tarnwick

// These stand at global scope, outside the namespace, so that Qt can keep the types in data
// columns.
Q_DECLARE_METATYPE(tarnwick::Step)
Q_DECLARE_METATYPE(tarnwick::End)
Q_DECLARE_METATYPE(tarnwick::Entry)
Q_DECLARE_METATYPE(tarnwick::Choice)
Q_DECLARE_METATYPE(QList<tarnwick::Step>)

namespace tarnwick {

class ResultDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void showsOutputsSortedAndTheLog();
    void playsTheSelectedEntry_data();
    void playsTheSelectedEntry();
    void playbackRequests_data();
    void playbackRequests();
    void refusedRequestLeavesNothingPlaying_data();
    void refusedRequestLeavesNothingPlaying();
    void doubleClickOnTheBlankPartWithNothingChosen();
    void soundOutlivesTheModalRunUntilTheDialogGoes();

private:
    // A stereo tone of one frequency in the scratch folder.
    std::string Tone(const std::string& name, double frequency, double seconds)
    {
        const std::string path = m_dir.File(name);
        // Rounded, because 0.3 * 44100 need not come out as exactly 13230 in floating point. The
        // single frequency serves both channels.
        WriteBytes(path, EncodeOggTone({.frames = std::lround(seconds * kRate), .frequencies = {frequency}}));
        return path;
    }

    // Destroys the dialog, which closes the device and with it the recording.
    static Recording CloseAndRecord(std::unique_ptr<CResultDlg>& dialog)
    {
        // Must come before the load: until the dialog is gone the device may still add to the
        // file.
        dialog.reset();
        return Recording::Load(RecordingPath());
    }

    // Closes the dialog while it plays. The recording's length just before
    // is sound the device had played by then; the sound must reach it.
    static void VerifySoundsUntilClosed(std::unique_ptr<CResultDlg>& dialog)
    {
        // Taken while the sound still plays. If 0.80 seconds were recorded by now, the sound in
        // the final file must last until at least 0.75.
        const Recording before = Recording::Load(RecordingPath());
        const Recording recording = CloseAndRecord(dialog);
        const double end = recording.Seconds(recording.SoundingSpan().second);
        const double closed = before.Seconds(before.Frames());
        QVERIFY2(end + kEdgeSeconds >= closed, qPrintable(QStringLiteral("%1 < %2").arg(end).arg(closed)));
    }

    // Shared by all the test functions, so a tone written under a name used before replaces the
    // earlier file.
    TempDir m_dir;
};

void ResultDialogTest::initTestCase()
{
    const testing::AssertionResult shielded = SoundCardIsShielded();
    QVERIFY2(static_cast<bool>(shielded), shielded.message());
    // The other tests read their results from this file, so they cannot run without a path.
    QVERIFY(!RecordingPath().empty());
}

void ResultDialogTest::showsOutputsSortedAndTheLog()
{
    MessageLog messages;
    const std::string log = "/rec/b.wavを変換できませんでした\r\n/rec/c.wavを変換できませんでした\r\n";
    // Out of order, in mixed case and with a duplicate. Sorting by bytes would put C.ogg before
    // b.ogg; the list ignores case and keeps both copies of b.ogg.
    auto dialog = ShowResultDialog({"/out/b.ogg", "/OUT/a.ogg", "/out/C.ogg", "/out/b.ogg"}, log);

    auto* list = dialog->DlgItem<CListBox>(kOutputList);
    QVERIFY(list != nullptr);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->GetText(i);
    QCOMPARE(shown, QStringList({"/OUT/a.ogg", "/out/b.ogg", "/out/b.ogg", "/out/C.ogg"}));
    // Nothing is selected at first, so Play without a choice can really happen.
    QCOMPARE(list->GetCurSel(), -1);
    QCOMPARE(dialog->GetDlgItemText(kLogEdit),
             QStringLiteral("/rec/b.wavを変換できませんでした\n/rec/c.wavを変換できませんでした\n"));
    QVERIFY(!dialog->IsDlgButtonChecked(kLoopCheck));
    // Keyboard focus can only be checked once the window is active.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(QApplication::focusWidget(), dialog->GetDlgItem(IDCANCEL));
    QCOMPARE(messages.Texts(), QStringList());
}

void ResultDialogTest::playsTheSelectedEntry_data()
{
    // Held as bytes, not as a QString, so that a name that is not valid UTF-8 reaches the file
    // system unchanged.
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<double>("frequency");
    QTest::newRow("double-click on an entry") << QByteArray("b_low.ogg") << Choice::DoubleClickEntry << 440.0;
    QTest::newRow("Play button") << QByteArray("a_high.ogg") << Choice::PlayButton << 660.0;
    // A lone byte E9 is not valid UTF-8; the entry must still be found in the list and its file
    // opened.
    QTest::newRow("name that is not UTF-8") << QByteArray("c_caf\xe9.ogg") << Choice::PlayButton << 880.0;
    QTest::newRow("chosen, then double-click on the blank part") << QByteArray("b_low.ogg") << Choice::DoubleClickBlank
                                                                << 440.0;
}

void ResultDialogTest::playsTheSelectedEntry()
{
    QFETCH(QByteArray, name);
    QFETCH(Choice, choice);
    QFETCH(double, frequency);
    // Handed in out of order; the list sorts them.
    const std::vector<std::string> outputs{Tone("c_caf\xe9.ogg", 880.0, 0.3), Tone("b_low.ogg", 440.0, 0.3),
                                           Tone("a_high.ogg", 660.0, 0.3)};
    // The same folder and name give the path Tone wrote to, so the entry can be looked up by it.
    const std::string path = m_dir.File(name.toStdString());
    MessageLog messages;
    auto dialog = ShowResultDialog(outputs);

    switch (choice) {
    case Choice::DoubleClickEntry:
        DoubleClickOutput(*dialog, path);
        break;
    case Choice::DoubleClickBlank:
        // The blank part chooses nothing itself; the double-click there must play the entry
        // selected before.
        SelectOutput(*dialog, path);
        DoubleClickBlank(*dialog);
        break;
    case Choice::PlayButton:
        SelectOutput(*dialog, path);
        ClickDlgButton(*dialog, kPlayButton);
        break;
    }
    QVERIFY(WaitForRecording(EndedInSilence));
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(recording.channels, 2);
    const auto [first, last] = recording.SoundingSpan();
    QVERIFY2(std::abs(recording.SoundingSeconds() - 0.3) < 0.05, qPrintable(QString::number(recording.SoundingSeconds())));
    // Measures 4096 frames around the middle, well away from the quieter edges. The three tones
    // differ by at least 220 Hz, so a tolerance of 4 shows which file was played.
    const size_t middle = (first + last) / 2;
    QVERIFY(std::abs(DominantFrequency(recording.Channel(0, middle - 2048, middle + 2048), kRate) - frequency) < 4.0);
}

void ResultDialogTest::playbackRequests_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<double>("toneSeconds");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<End>("end");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::newRow("once") << false << 0.3 << QList<Step>{} << End::Silence << 0.25 << 0.35;
    // Long sounds where a request must come while they play; stopping or
    // playing again at once is told from ending with the sound by far.
    QTest::newRow("stopped") << false << 2.0 << QList<Step>{{0.1, Request::Stop}} << End::Silence << 0.1 << 1.0;
    // Restarted after 0.15 seconds, the one-second tone sounds for about 1.15. An ignored request
    // would give 1.0 and one queued behind the first sound 2.0, both outside the limits.
    QTest::newRow("played again while playing")
        << false << 1.0 << QList<Step>{{0.15, Request::Play}} << End::Silence << 1.1 << 1.9;
    // Two passes of the tone last 0.6 seconds, so 0.75 is reached only in the third. The upper
    // limit is merely loose, as the dialog is closed soon after.
    QTest::newRow("continuous") << true << 0.3 << QList<Step>{} << End::Sound << 0.75 << 10.0;
    // The box is read when playback starts: clearing it later must not end the loop.
    QTest::newRow("continuous, box cleared while playing")
        << true << 0.3 << QList<Step>{{0.05, Request::ClearLoop}} << End::Sound << 0.75 << 10.0;
    // Sounding past 1.0 proves that the tone was repeated; ending before 1.8 proves that Stop cut
    // the second pass short.
    QTest::newRow("continuous, then stopped")
        << true << 1.0 << QList<Step>{{1.2, Request::Stop}} << End::Silence << 1.2 << 1.8;
}

// Requests come, and the dialog closes, when the recording shows the sound
// played so far: a loaded machine delays the device, not what it records.
void ResultDialogTest::playbackRequests()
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
    // Set before Play is clicked, because a change made during playback has no effect on it.
    dialog->CheckDlgButton(kLoopCheck, loop);
    ClickDlgButton(*dialog, kPlayButton);
    for (const Step& step : steps) {
        // Waits for recorded sound rather than for time to pass, so the request is sure to come
        // during playback.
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
        // The end must show in the recording while the dialog is still open; closing it first
        // would cut off the sound and hide a Stop that did nothing.
        QVERIFY(WaitForRecording(EndedInSilence));
        recording = CloseAndRecord(dialog);
    } else {
        QVERIFY(WaitForSound(minSeconds));
        // Also destroys the dialog, so the file loaded next is complete.
        VerifySoundsUntilClosed(dialog);
        recording = Recording::Load(RecordingPath());
    }

    QCOMPARE(messages.Texts(), QStringList());
    const double sounding = recording.SoundingSeconds();
    // The lower limit catches sound that ended too early, the upper one a request that was
    // ignored.
    QVERIFY2(sounding >= minSeconds && sounding <= maxSeconds, qPrintable(QString::number(sounding)));
}

void ResultDialogTest::refusedRequestLeavesNothingPlaying_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<bool>("selected");
    // An empty entry stands for no outputs at all.
    QTest::newRow("empty list") << QByteArray() << QByteArray() << Entry::File << false;
    // No file is made for this entry; it only gives the list a second row that stays unselected.
    QTest::newRow("nothing selected") << QByteArray("b_next.ogg") << QByteArray() << Entry::File << false;
    QTest::newRow("missing file") << QByteArray("b_missing.ogg") << QByteArray() << Entry::File << true;
    // The length of 16 is needed because the literal contains zero bytes.
    QTest::newRow("not Ogg") << QByteArray("b_take.ogg") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << Entry::File
                             << true;
    // Longer than the file system's path limit, in short folder names.
    QTest::newRow("path beyond the limit") << QByteArray("d/").repeated(2100).append("x.ogg") << QByteArray()
                                           << Entry::File << true;
    // Opening a pipe would wait for a writer that never comes.
    QTest::newRow("pipe") << QByteArray("b_pipe.ogg") << QByteArray() << Entry::Pipe << true;
    QTest::newRow("folder") << QByteArray("b_folder.ogg") << QByteArray() << Entry::Folder << true;
    // Like the pipe and the folder, this path exists but is no regular file, and it must be
    // refused with the same message.
    QTest::newRow("device") << QByteArray("b_device.ogg") << QByteArray() << Entry::Device << true;
}

void ResultDialogTest::refusedRequestLeavesNothingPlaying()
{
    QFETCH(QByteArray, entry);
    QFETCH(QByteArray, content);
    QFETCH(Entry, kind);
    QFETCH(bool, selected);
    std::vector<std::string> outputs;
    std::string path;
    if (!entry.isEmpty()) {
        path = m_dir.File(entry.toStdString());
        if (!content.isEmpty())
            WriteBytes(path, content.toStdString());
        // Only File entries come with content, so the path is still free for the pipe, folder or
        // link made here.
        MakeEntry(path, kind);
        outputs = {Tone("a_tone.ogg", 440.0, 0.3), path};
    }
    MessageLog messages;
    auto dialog = ShowResultDialog(outputs);

    // Whatever plays when the request comes is ended by it.
    if (!outputs.empty()) {
        SelectOutput(*dialog, outputs.front());
        // Looping, so that the tone cannot fall silent by itself: the silence awaited below can
        // only come from the refused request.
        dialog->CheckDlgButton(kLoopCheck, true);
        ClickDlgButton(*dialog, kPlayButton);
        // Makes sure the tone is really sounding before the refused request is made.
        QVERIFY(WaitForSound(0.1));
        if (selected)
            SelectOutput(*dialog, path);
        else
            dialog->DlgItem<CListBox>(kOutputList)->clearSelection();
    }
    // The request under test. With an empty list it is the only one, and nothing has played before
    // it.
    ClickDlgButton(*dialog, kPlayButton);
    // Without any sound the whole recording counts as silent tail, so the empty list passes here
    // after 0.3 recorded seconds.
    QVERIFY(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.3; }));
    const Recording recording = CloseAndRecord(dialog);

    // A selected entry that cannot be played is named with its full path; without a selection the
    // message is about the missing choice.
    const QString expected = selected ? QString::fromStdString(path) + QStringLiteral("の読み込み失敗")
                                      : QStringLiteral("何が選ばれているのかわかりませんでした");
    // Exactly one message: starting the first tone must not have caused another.
    QCOMPARE(messages.Texts(), QStringList{expected});
    QCOMPARE(messages.Records().front().caption, ApplicationName().toStdString());
    QCOMPARE(messages.Records().front().icon, QMessageBox::NoIcon);
    // Measured again on the finished file, in case sound came back between the wait and the close.
    QVERIFY2(recording.SilentTailSeconds() >= 0.3, qPrintable(QString::number(recording.SilentTailSeconds())));
}

void ResultDialogTest::doubleClickOnTheBlankPartWithNothingChosen()
{
    MessageLog messages;
    auto dialog = ShowResultDialog({Tone("tone.ogg", 440.0, 0.3)});

    DoubleClickBlank(*dialog);
    // Longer than the 0.3-second tone, so there was time for any sound started by mistake to be
    // recorded.
    QVERIFY(WaitForRecording([](const Recording& r) { return r.Seconds(r.Frames()) >= 0.4; }));
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("何が選ばれているのかわかりませんでした")});
    // The span's two ends are equal only when the recording is silent throughout.
    QCOMPARE(recording.SoundingSpan().first, recording.SoundingSpan().second);
}

void ResultDialogTest::soundOutlivesTheModalRunUntilTheDialogGoes()
{
    const std::string tone = Tone("tone.ogg", 440.0, 0.2);
    const QString recordingPath = QString::fromStdString(RecordingPath());
    MessageLog messages;
    // Created directly, because ShowResultDialog would already show it, while here DoModal has to.
    auto dialog = std::make_unique<CResultDlg>();
    dialog->m_outputs = {tone};
    // Queued before DoModal, which blocks: the clicks run inside its event loop once the dialog is
    // up. With the dialog as context, they are dropped if it is destroyed first.
    QTimer::singleShot(0, dialog.get(), [&] {
        SelectOutput(*dialog, tone);
        dialog->CheckDlgButton(kLoopCheck, true);
        ClickDlgButton(*dialog, kPlayButton);
        // Cancels 300 ms after Play, later than the 0.2-second tone's length, so only the loop can
        // still be sounding.
        QTimer::singleShot(300, dialog.get(), [&] { ClickDlgButton(*dialog, IDCANCEL); });
    });
    QCOMPARE(dialog->DoModal(), IDCANCEL);
    // Hidden, but not destroyed: the dialog object still holds the sound.
    QVERIFY(!dialog->isVisible());
    // Past the modal run by more than the sound's own length.
    const size_t modalEnd = Recording::Load(RecordingPath()).Frames();
    // Sound must reach 0.3 * 44100 = 13230 frames beyond the modal run, more than one pass of the
    // tone, so it cannot be the rest of a pass begun earlier.
    QVERIFY(WaitForRecording([&](const Recording& r) {
        return r.SoundingSpan().second >= modalEnd + static_cast<size_t>(0.3 * kRate);
    }));
    VerifySoundsUntilClosed(dialog);

    // With the dialog destroyed, the shared device must be gone too.
    QVERIFY(!CSoundDevice::GetDirectSound());
    const qint64 size = QFileInfo(recordingPath).size();
    // An open device would go on writing, even silence; an unchanged size after 200 ms shows that
    // it has stopped.
    QTest::qWait(200);
    QCOMPARE(QFileInfo(recordingPath).size(), size);
    QCOMPARE(messages.Texts(), QStringList());
}

} // namespace tarnwick

// Supplies main with a QApplication, which the dialogs need; the moc include has to come after the
// class it describes.
QTEST_MAIN(tarnwick::ResultDialogTest)
#include "result_dialog_test.moc"
