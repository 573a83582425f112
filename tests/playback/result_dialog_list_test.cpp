#include "res/result_dialog_controls.h"
#include "tests/playback/result_dialog_driver.h"
#include "tests/playback/result_dialog_recording.h"
#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/pcm_signals.h"
#include "winsys/application_name.h"
#include "winsys/list_box.h"

#include <QApplication>
#include <QtTest>

#include <cmath>
#include <filesystem>

#include <sys/stat.h>

namespace tarnwick {

using namespace ResultDlgControl;

namespace {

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

} // namespace

} // namespace tarnwick

Q_DECLARE_METATYPE(tarnwick::Entry)
Q_DECLARE_METATYPE(tarnwick::Choice)

namespace tarnwick {

// What the list shows, which entry a request plays, and entries that cannot
// be played.
class ResultDialogListTest : public ResultDialogRecordingTest {
    Q_OBJECT
private slots:
    void showsOutputsSortedAndTheLog();
    void playsTheSelectedEntry_data();
    void playsTheSelectedEntry();
    void refusedRequestLeavesNothingPlaying_data();
    void refusedRequestLeavesNothingPlaying();
    void doubleClickOnTheBlankPartWithNothingChosen();
};

void ResultDialogListTest::showsOutputsSortedAndTheLog()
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

void ResultDialogListTest::playsTheSelectedEntry_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<Choice>("choice");
    QTest::addColumn<double>("frequency");
    QTest::newRow("double-click on an entry") << QByteArray("b_low.ogg") << Choice::DoubleClickEntry << 440.0;
    QTest::newRow("Play button") << QByteArray("a_high.ogg") << Choice::PlayButton << 660.0;
    QTest::newRow("name that is not UTF-8") << QByteArray("c_caf\xe9.ogg") << Choice::PlayButton << 880.0;
    QTest::newRow("chosen, then double-click on the blank part")
        << QByteArray("b_low.ogg") << Choice::DoubleClickBlank << 440.0;
}

void ResultDialogListTest::playsTheSelectedEntry()
{
    QFETCH(QByteArray, name);
    QFETCH(Choice, choice);
    QFETCH(double, frequency);
    // Handed in out of order; the list sorts them.
    const std::vector<std::string> outputs {Tone("c_caf\xe9.ogg", 880.0, 0.3), Tone("b_low.ogg", 440.0, 0.3),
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
    QVERIFY(WaitForRecording(EndedInSilence));
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList());
    QCOMPARE(recording.channels, 2);
    const auto [first, last] = recording.SoundingSpan();
    QVERIFY2(std::abs(recording.SoundingSeconds() - 0.3) < 0.05,
             qPrintable(QString::number(recording.SoundingSeconds())));
    const size_t middle = (first + last) / 2;
    QVERIFY(std::abs(DominantFrequency(recording.Channel(0, middle - 2048, middle + 2048), kRate) - frequency) < 4.0);
}

void ResultDialogListTest::refusedRequestLeavesNothingPlaying_data()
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
    QTest::newRow("path beyond the limit")
        << QByteArray("d/").repeated(2100).append("x.ogg") << QByteArray() << Entry::File << true;
    // Opening a pipe would wait for a writer that never comes.
    QTest::newRow("pipe") << QByteArray("b_pipe.ogg") << QByteArray() << Entry::Pipe << true;
    QTest::newRow("folder") << QByteArray("b_folder.ogg") << QByteArray() << Entry::Folder << true;
    QTest::newRow("device") << QByteArray("b_device.ogg") << QByteArray() << Entry::Device << true;
}

void ResultDialogListTest::refusedRequestLeavesNothingPlaying()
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
        QVERIFY(WaitForSound(0.1));
        if (selected)
            SelectOutput(*dialog, path);
        else
            dialog->DlgItem<CListBox>(kOutputList)->clearSelection();
    }
    ClickDlgButton(*dialog, kPlayButton);
    QVERIFY(WaitForRecording([](const Recording& r) { return r.SilentTailSeconds() >= 0.3; }));
    const Recording recording = CloseAndRecord(dialog);

    const QString expected = selected ? QString::fromStdString(path) + QStringLiteral("の読み込み失敗")
                                      : QStringLiteral("何が選ばれているのかわかりませんでした");
    QCOMPARE(messages.Texts(), QStringList {expected});
    QCOMPARE(messages.Records().front().caption, ApplicationName().toStdString());
    QCOMPARE(messages.Records().front().icon, QMessageBox::NoIcon);
    QVERIFY2(recording.SilentTailSeconds() >= 0.3, qPrintable(QString::number(recording.SilentTailSeconds())));
}

void ResultDialogListTest::doubleClickOnTheBlankPartWithNothingChosen()
{
    MessageLog messages;
    auto dialog = ShowResultDialog({Tone("tone.ogg", 440.0, 0.3)});

    DoubleClickBlank(*dialog);
    QVERIFY(WaitForRecording([](const Recording& r) { return r.Seconds(r.Frames()) >= 0.4; }));
    const Recording recording = CloseAndRecord(dialog);

    QCOMPARE(messages.Texts(), QStringList {QStringLiteral("何が選ばれているのかわかりませんでした")});
    QCOMPARE(recording.SoundingSpan().first, recording.SoundingSpan().second);
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::ResultDialogListTest)
#include "result_dialog_list_test.moc"
