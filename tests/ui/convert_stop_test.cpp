/*
 * Checks how a running batch is stopped and what is left behind. The first test stops a real
 * encode in each of the ways AddStopWays lists, the second asks for the stop while a message box
 * is open, and the third stops a batch and converts again with existing files skipped. A
 * ConvertRun presses the button and records what appears; a stopped batch must leave it without a
 * result. The tests wait for a visible state, such as a file on disk, before they stop, so that
 * the stop lands inside the intended row.
 */
#include "engine/vorbis/encoder.h"
#include "res/main_dlg_controls.h"
#include "tests/support/ogg_decoder.h"
#include "tests/ui/convert_run.h"
#include "tests/ui/held_encoder.h"
#include "ui/file_list/file_list_ctrl.h"

#include <QtTest>

#include <sys/stat.h>

namespace tarnwick {

namespace fs = std::filesystem;

class ConvertStopTest : public QObject {
    Q_OBJECT
private slots:
    void stopEndsTheBatch_data();
    void stopEndsTheBatch();
    void stopAskedDuringAMessageCountsOnceItCloses();
    void stoppedBatchConvertedAgainGoesOnWhereItStopped();
};

void ConvertStopTest::stopEndsTheBatch_data()
{
    AddStopWays();
}

void ConvertStopTest::stopEndsTheBatch()
{
    QFETCH(QString, way);
    MainDlgSession session;
    const fs::path rec = session / "rec";
    fs::create_directories(rec);
    WriteSource(rec, {"short.wav", kStereo.format, kStereo.frames});
    // Long enough to be still encoding when the short one is done.
    WriteSource(rec, {"long.wav", kStereo.format, 44100 * 120});
    // The files are dropped by name to fix the order: the short one is row 0 and the long one row
    // 1, which the progress check below relies on.
    QVERIFY(session.DropOnList({"rec/short.wav", "rec/long.wav"}));
    SetOutputFolder(session, false, {});
    // The real encoder is used here, so that actual files are written and cleaned up. The lambda
    // only passes the progress on as a pointer.
    session.dlg().SetBatchWork(
        WholeFileWork([](const std::string& inputPath, const std::string& outputPath, float quality,
                         MessageBoxService& messages, std::stop_token stop, EncodeProgress& progress) {
            return EncodeFile(inputPath, outputPath, quality, messages, stop, &progress);
        }),
        2);

    ConvertRun run(session);
    run.Click();
    // The short row is reported and the long one's output is being written.
    QVERIFY(QTest::qWaitFor([&] { return run.Progress().value() >= run.Units(1) && EntryNames(rec).size() == 4; },
                            kBatchTimeoutMs));
    // At this point the folder holds four entries: the two sources, short.ogg and the file being
    // written for long.wav. After the stop the last one must be gone, while short.ogg stays
    // complete.
    StopBy(way, session);
    QVERIFY(run.WaitForEnd());

    QCOMPARE(run.Status(), QStringLiteral("中止しました"));
    QCOMPARE(run.ButtonText(), QStringLiteral("変換"));
    // Where it was: inside the long row.
    QCOMPARE(run.Progress().value() / run.Units(1), 1);
    QVERIFY(!run.result.has_value());
    QVERIFY(session.dlg().isVisible());
    QCOMPARE(EntryNames(rec), (std::vector<std::string> {"long.wav", "short.ogg", "short.wav"}));
    const std::optional<DecodedOgg> decoded = DecodeOggFile(PathText(rec / "short.ogg"));
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->frames(), int64_t(kStereo.frames));

    // Closed afterwards, the dialog ends and saves as usual.
    QVERIFY(!fs::exists(session.settingsPath()));
    // Two of the ways to stop would otherwise close the dialog. The missing settings file shows
    // that they ended only the batch; this second close is the one that saves.
    session.dlg().close();
    QVERIFY(!session.dlg().isVisible());
    QVERIFY(fs::exists(session.settingsPath()));
}

void ConvertStopTest::stopAskedDuringAMessageCountsOnceItCloses()
{
    HeldEncoder encoder(std::map<std::string, std::string> {{"a.wav", "failure of a"}});
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const char* name : {"a.wav", "b.wav"})
        WriteSource(session / "rec", {name, kMono.format, kMono.frames});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, {});
    // b.wav is never released, so only the stop can end its row.
    encoder.Release("a.wav");
    session.dlg().SetBatchWork(WholeFileWork(encoder.Function()), 2);
    ConvertRun run(session);
    QString statusWhileOpen;
    // Runs while the message of a.wav is being shown. The click asks for the stop, and the events
    // are processed to give it a chance to act; the status must still name the row.
    run.onMessage = [&] {
        run.Click();
        QCoreApplication::processEvents();
        statusWhileOpen = run.Status();
    };

    QVERIFY(run.Press());

    QCOMPARE(statusWhileOpen, QStringLiteral("a.wav -> a.ogg"));
    QCOMPARE(run.messages.size(), size_t(1));
    QCOMPARE(run.Status(), QStringLiteral("中止しました"));
    // The stop counts before a.wav takes its step, so not even one whole row is reached.
    QCOMPARE(run.Progress().value() / run.Units(1), 0);
    QVERIFY(!run.result.has_value());
}

// 中止, then 変換 again with "既存のファイルはスキップ": the output written
// before the stop stays as it was, the rest is converted, into the dropped
// folder's tree under the output folder.
void ConvertStopTest::stoppedBatchConvertedAgainGoesOnWhereItStopped()
{
    MainDlgSession session;
    const fs::path rec = session / "rec";
    fs::create_directories(rec / "b");
    fs::create_directories(session / "out");
    WriteSource(rec, {"a.wav", kStereo.format, kStereo.frames});
    WriteSource(rec / "b", {"long.wav", kStereo.format, 44100 * 120});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, true, QString::fromStdString(PathText(session / "out")));
    // With the tree kept, a.wav in the dropped folder goes to out/rec/a.ogg rather than out/a.ogg.
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kKeepTreeCheck), Qt::LeftButton);
    const fs::path first = session / "out/rec/a.ogg";
    const fs::path second = session / "out/rec/b/long.ogg";
    {
        // The block ends the first recorder before the second one is made, so that two of them
        // never listen at the same time.
        ConvertRun run(session);
        run.Click();
        // Waits until a.ogg exists and the subfolder holds one entry, the unfinished output of
        // long.wav. Stopped earlier, the second run would have nothing to skip.
        QVERIFY(QTest::qWaitFor([&] { return fs::exists(first) && EntryNames(session / "out/rec/b").size() == 1; },
                                kBatchTimeoutMs));
        StopBy(QStringLiteral("button"), session);
        QVERIFY(run.WaitForEnd());
        QVERIFY(!run.result.has_value());
    }
    QVERIFY(EntryNames(session / "out/rec/b").empty());
    const auto written = fs::last_write_time(first);
    // The time shows a rewrite in place and the inode a replacement by a new file, so both must
    // stay the same. A failed stat gives 0 here.
    const ino_t inode = [&] {
        struct stat status {};
        return ::stat(first.c_str(), &status) == 0 ? status.st_ino : 0;
    }();

    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kSkipExistingCheck), Qt::LeftButton);
    ConvertRun again(session);
    QVERIFY(again.Press());

    // A skipped file is no failure: it brings no message and is still listed among the outputs,
    // with a log line to say that it was left alone.
    QVERIFY(again.messages.empty());
    QVERIFY(again.result.has_value());
    // A folder lists its subfolders first.
    QCOMPARE(again.result->outputs, (std::vector<std::string> {PathText(second), PathText(first)}));
    QCOMPARE(again.result->log,
             PathText(rec / "a.wav") + ": 出力ファイルが既にあるので、そのままにしました (" + PathText(first)
                 + ")\r\n");
    QCOMPARE(fs::last_write_time(first), written);
    struct stat status {};
    QCOMPARE(::stat(first.c_str(), &status), 0);
    QCOMPARE(status.st_ino, inode);
    const auto decoded = DecodeOggFile(PathText(second));
    QVERIFY(decoded);
    // 120 seconds at 44100 Hz are 5292000 frames, so the second run must have encoded the whole
    // file, not gone on from a part.
    QCOMPARE(decoded->frames(), int64_t(44100 * 120));
    QCOMPARE(EntryNames(session / "out/rec/b"), std::vector<std::string> {"long.ogg"});
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::ConvertStopTest)
#include "convert_stop_test.moc"
