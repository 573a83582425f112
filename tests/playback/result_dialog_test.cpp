#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>
#include <QtTest>

#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "file_bytes.h"
#include "ogg_tone.h"
#include "recording.h"
#include "result_dialog_controls.h"
#include "result_dialog_driver.h"
#include "pcm_signals.h"
#include "temp_dir.h"
#include "sound_device.h"
#include "wave_session.h"
#include "winsys/application_name.h"
#include "winsys/list_box.h"

using namespace ResultDlgControl;

namespace {

constexpr double kRate = 44100.0;

enum class Request { Stop, Play, ClearLoop };

// How an entry is chosen and played.
enum class Choice { DoubleClickEntry, DoubleClickBlank, PlayButton };

// What stands at an output's path besides a file.
enum class Entry { File, Pipe, Folder, Device };

void MakeEntry(const std::string& path, Entry kind)
{
    switch (kind) {
    case Entry::File:
        break;
    case Entry::Pipe:
        QCOMPARE(::mkfifo(path.c_str(), 0600), 0);
        break;
    case Entry::Folder:
        QVERIFY(std::filesystem::create_directory(path));
        break;
    case Entry::Device:
        std::filesystem::create_symlink("/dev/zero", path);
        break;
    }
}

struct Step {
    int atMs;
    Request request;
};

const char* RecordingPath()
{
    return std::getenv("TARNWICK_RECORDING");
}

double Seconds(size_t frames)
{
    return static_cast<double>(frames) / kRate;
}

// Seconds from the last sound to the end of the recording.
double SilentTail(const Recording& recording)
{
    return Seconds(recording.Frames() - recording.SoundingSpan().second);
}

double SoundingSeconds(const Recording& recording)
{
    const auto [first, last] = recording.SoundingSpan();
    return Seconds(last - first);
}

void WaitUntil(const QElapsedTimer& clock, int ms)
{
    const qint64 left = ms - clock.elapsed();
    if (left > 0)
        QTest::qWait(static_cast<int>(left));
}

}  // namespace

Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Entry)
Q_DECLARE_METATYPE(Choice)
Q_DECLARE_METATYPE(QList<Step>)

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
        WriteBytes(path, EncodeOggTone({.frames = std::lround(seconds * kRate), .frequencies = {frequency}}));
        return path;
    }

    // Destroys the dialog, which closes the device and with it the recording.
    static Recording CloseAndRecord(std::unique_ptr<CResultDlg>& dialog)
    {
        dialog.reset();
        return Recording::Load(RecordingPath());
    }

    TempDir m_dir;
};

void ResultDialogTest::initTestCase()
{
    const testing::AssertionResult shielded = SoundCardIsShielded();
    QVERIFY2(static_cast<bool>(shielded), shielded.message());
    QVERIFY(RecordingPath() != nullptr);
}

void ResultDialogTest::showsOutputsSortedAndTheLog()
{
    MessageLog messages;
    const std::string log = "/rec/b.wavを変換できませんでした\r\n/rec/c.wavを変換できませんでした\r\n";
    auto dialog = ShowResultDialog({"/out/b.ogg", "/OUT/a.ogg", "/out/C.ogg", "/out/b.ogg"}, log);

    auto* list = dialog->DlgItem<CListBox>(kOutputList);
    QVERIFY(list != nullptr);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i)
        shown << list->GetText(i);
    QCOMPARE(shown, QStringList({"/OUT/a.ogg", "/out/b.ogg", "/out/b.ogg", "/out/C.ogg"}));
    QCOMPARE(list->GetCurSel(), -1);
    QCOMPARE(dialog->GetDlgItemText(kLogEdit),
             QStringLiteral("/rec/b.wavを変換できませんでした\n/rec/c.wavを変換できませんでした\n"));
    QVERIFY(!dialog->IsDlgButtonChecked(kLoopCheck));
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(QApplication::focusWidget(), dialog->GetDlgItem(IDCANCEL));
    QCOMPARE(messages.Texts(), QStringList());
}

void ResultDialogTest::playsTheSelectedEntry_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<double>("frequency");
    QTest::newRow("double-click on an entry") << QByteArray("b_low.ogg") << Choice::DoubleClickEntry << 440.0;
    QTest::newRow("Play button") << QByteArray("a_high.ogg") << Choice::PlayButton << 660.0;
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
    const std::string path = m_dir.File(name.toStdString());
    MessageLog messages;
    auto dialog = ShowResultDialog(outputs);

    switch (choice) {
    case Choice::DoubleClickEntry:
        DoubleClickOutput(*dialog, path);
        break;
    case Choice::DoubleClickBlank:
        SelectOutput(*dialog, path);
        DoubleClickBlank(*dialog);
        break;
    case Choice::PlayButton:
        SelectOutput(*dialog, path);
        ClickDlgButton(*dialog, kPlayButton);
        break;
    }
    QTest::qWait(600);
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(recording.channels, 2);
    const auto [first, last] = recording.SoundingSpan();
    QVERIFY2(std::abs(SoundingSeconds(recording) - 0.3) < 0.05, qPrintable(QString::number(SoundingSeconds(recording))));
    const size_t middle = (first + last) / 2;
    QVERIFY(std::abs(DominantFrequency(recording.Channel(0, middle - 2048, middle + 2048), kRate) - frequency) < 4.0);
}

void ResultDialogTest::playbackRequests_data()
{
    QTest::addColumn<bool>("loop");
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("closeAtMs");
    QTest::addColumn<double>("minSeconds");
    QTest::addColumn<double>("maxSeconds");
    QTest::addColumn<bool>("soundsToTheEnd");
    // A tone of 0.3 s, started at 0.
    QTest::newRow("once") << false << QList<Step>{} << 700 << 0.25 << 0.35 << false;
    QTest::newRow("stopped") << false << QList<Step>{{100, Request::Stop}} << 500 << 0.05 << 0.22 << false;
    QTest::newRow("played again while playing") << false << QList<Step>{{150, Request::Play}} << 900 << 0.4 << 0.52
                                                << false;
    QTest::newRow("continuous") << true << QList<Step>{} << 750 << 0.6 << 10.0 << true;
    QTest::newRow("continuous, box cleared while playing")
        << true << QList<Step>{{50, Request::ClearLoop}} << 750 << 0.6 << 10.0 << true;
    QTest::newRow("continuous, then stopped") << true << QList<Step>{{700, Request::Stop}} << 1100 << 0.6 << 0.8
                                              << false;
}

void ResultDialogTest::playbackRequests()
{
    QFETCH(bool, loop);
    QFETCH(QList<Step>, steps);
    QFETCH(int, closeAtMs);
    QFETCH(double, minSeconds);
    QFETCH(double, maxSeconds);
    QFETCH(bool, soundsToTheEnd);
    const std::string tone = Tone("tone.ogg", 440.0, 0.3);
    MessageLog messages;
    auto dialog = ShowResultDialog({tone});

    SelectOutput(*dialog, tone);
    dialog->CheckDlgButton(kLoopCheck, loop);
    QElapsedTimer clock;
    ClickDlgButton(*dialog, kPlayButton);
    clock.start();
    for (const Step& step : steps) {
        WaitUntil(clock, step.atMs);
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
    WaitUntil(clock, closeAtMs);
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList());
    const double sounding = SoundingSeconds(recording);
    QVERIFY2(sounding >= minSeconds && sounding <= maxSeconds, qPrintable(QString::number(sounding)));
    if (soundsToTheEnd)
        QVERIFY2(SilentTail(recording) < 0.1, qPrintable(QString::number(SilentTail(recording))));
    else
        QVERIFY2(SilentTail(recording) > 0.2, qPrintable(QString::number(SilentTail(recording))));
}

void ResultDialogTest::refusedRequestLeavesNothingPlaying_data()
{
    QTest::addColumn<QByteArray>("entry");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Entry>("kind");
    QTest::addColumn<bool>("selected");
    QTest::newRow("empty list") << QByteArray() << QByteArray() << Entry::File << false;
    QTest::newRow("nothing selected") << QByteArray("b_next.ogg") << QByteArray() << Entry::File << false;
    QTest::newRow("missing file") << QByteArray("b_missing.ogg") << QByteArray() << Entry::File << true;
    QTest::newRow("not Ogg") << QByteArray("b_take.ogg") << QByteArray("RIFF\x24\0\0\0WAVEfmt ", 16) << Entry::File
                             << true;
    // Longer than the file system's path limit, in short folder names.
    QTest::newRow("path beyond the limit") << QByteArray("d/").repeated(2100).append("x.ogg") << QByteArray()
                                           << Entry::File << true;
    // Opening a pipe would wait for a writer that never comes.
    QTest::newRow("pipe") << QByteArray("b_pipe.ogg") << QByteArray() << Entry::Pipe << true;
    QTest::newRow("folder") << QByteArray("b_folder.ogg") << QByteArray() << Entry::Folder << true;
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
        MakeEntry(path, kind);
        outputs = {Tone("a_tone.ogg", 440.0, 0.3), path};
    }
    MessageLog messages;
    auto dialog = ShowResultDialog(outputs);

    // Whatever plays when the request comes is ended by it.
    if (!outputs.empty()) {
        SelectOutput(*dialog, outputs.front());
        dialog->CheckDlgButton(kLoopCheck, true);
        ClickDlgButton(*dialog, kPlayButton);
        QTest::qWait(150);
        if (selected)
            SelectOutput(*dialog, path);
        else
            dialog->DlgItem<CListBox>(kOutputList)->clearSelection();
    }
    ClickDlgButton(*dialog, kPlayButton);
    QTest::qWait(400);
    const Recording recording = CloseAndRecord(dialog);

    const QString expected = selected ? QString::fromStdString(path) + QStringLiteral("の読み込み失敗")
                                      : QStringLiteral("何が選ばれているのかわかりませんでした");
    QCOMPARE(messages.Texts(), QStringList{expected});
    QCOMPARE(messages.Records().front().caption, ApplicationName().toStdString());
    QCOMPARE(messages.Records().front().icon, MessageIcon::None);
    QVERIFY2(SilentTail(recording) > 0.3, qPrintable(QString::number(SilentTail(recording))));
}

void ResultDialogTest::doubleClickOnTheBlankPartWithNothingChosen()
{
    MessageLog messages;
    auto dialog = ShowResultDialog({Tone("tone.ogg", 440.0, 0.3)});

    DoubleClickBlank(*dialog);
    QTest::qWait(400);
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList{QStringLiteral("何が選ばれているのかわかりませんでした")});
    QCOMPARE(recording.SoundingSpan().first, recording.SoundingSpan().second);
}

void ResultDialogTest::soundOutlivesTheModalRunUntilTheDialogGoes()
{
    const std::string tone = Tone("tone.ogg", 440.0, 0.2);
    const QString recordingPath = QString::fromLocal8Bit(RecordingPath());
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
    QTest::qWait(300);
    dialog.reset();

    QVERIFY(!CSoundDevice::GetDirectSound());
    const qint64 size = QFileInfo(recordingPath).size();
    QTest::qWait(200);
    QCOMPARE(QFileInfo(recordingPath).size(), size);
    const Recording recording = Recording::Load(RecordingPath());
    QCOMPARE(messages.Texts(), QStringList());
    QVERIFY2(SoundingSeconds(recording) > 0.5, qPrintable(QString::number(SoundingSeconds(recording))));
    QVERIFY2(SilentTail(recording) < 0.1, qPrintable(QString::number(SilentTail(recording))));
}

QTEST_MAIN(ResultDialogTest)
#include "result_dialog_test.moc"
