/*
 * Runs conversions from the main dialog and compares what the user is shown with the files that
 * come out. A test typically writes WAV files into the folder of its own MainDlgSession, drops
 * them on the list, sets the output options and presses the button through a ConvertRun. The run
 * then holds the message boxes, the result dialog's contents, the status text and the progress
 * bar. A run that converts nothing has no result, so the tests check that it is there before
 * reading it.
 */
#include "res/main_dlg_controls.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/tag_chunks.h"
#include "tests/ui/convert_run.h"
#include "winsys/application_name.h"

#include <QSlider>
#include <QtTest>

namespace tarnwick {

namespace fs = std::filesystem;

// QtTest calls the private slots as tests. A slot whose name ends in _data is not a test itself:
// it supplies rows to the slot of the same name without the ending, which then runs once for each
// row.
class ConvertResultTest : public QObject {
    Q_OBJECT
private slots:
    void convertsEveryRowIntoTheResultDialog_data();
    void convertsEveryRowIntoTheResultDialog();
    void invalidOutputFolderConvertsNothing_data();
    void invalidOutputFolderConvertsNothing();
    void failingRowIsReportedInItsTurn();
    void cutShortFileConvertsWithANoticeInTheLog();
    void namesWithControlCharactersShowOnOneLine();
    void emptyListDoesNothing();
    void keepTagsBoxCarriesTheTags();
};

// The columns are fetched by name and type in the test, so both places must change together. The
// row with a trailing slash expects the same paths as a folder without one, and its empty add
// string leaves the names at take1.ogg and take2.ogg.
void ConvertResultTest::convertsEveryRowIntoTheResultDialog_data()
{
    QTest::addColumn<bool>("toFolder");
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<QString>("addString");
    QTest::newRow("into the output folder") << true << "out"
                                            << "_hq";
    QTest::newRow("into the output folder, trailing slash") << true << "out/"
                                                            << "";
    // The folder text is not looked at when the option is off.
    QTest::newRow("beside the inputs") << false << "/no/such/folder"
                                       << "_v2";
}

void ConvertResultTest::convertsEveryRowIntoTheResultDialog()
{
    QFETCH(bool, toFolder);
    QFETCH(QString, folderText);
    QFETCH(QString, addString);
    MainDlgSession session;
    fs::create_directories(session / "rec");
    fs::create_directories(session / "out");
    WriteSource(session / "rec", kStereo);
    WriteSource(session / "rec", kMono);
    QVERIFY(session.DropOnList({"rec"}));
    // A text starting with a slash is used as it stands, so that /no/such/folder stays a folder
    // that does not exist; the others are placed inside the session's folder.
    const QString folder = folderText.startsWith(QLatin1Char('/'))
        ? folderText
        : QString::fromStdString(PathText(session / folderText.toStdString()));
    SetOutputFolder(session, toFolder, folder);
    session.dlg().SetDlgItemText(MainDlgControl::kAddStringEdit, addString);
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(60);

    ConvertRun run(session);
    QVERIFY(run.Press());

    // With the option off the outputs go beside their inputs, and the add string still applies:
    // take1.wav becomes take1_v2.ogg in rec.
    const fs::path outFolder = toFolder ? session / "out" : session / "rec";
    const std::vector<std::string> outputs {PathText(outFolder / ("take1" + addString.toStdString() + ".ogg")),
                                            PathText(outFolder / ("take2" + addString.toStdString() + ".ogg"))};
    QVERIFY(run.messages.empty());
    // QVERIFY leaves the test on failure, so the lines below can read the result.
    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs, outputs);
    QCOMPARE(run.result->listed,
             (QStringList {QString::fromStdString(outputs[0]), QString::fromStdString(outputs[1])}));
    QCOMPARE(run.result->log, std::string());
    QCOMPARE(run.result->logShown, QString());
    QCOMPARE(run.Status(), QStringLiteral("完了"));
    // A full bar: both the maximum and the value stand at what two rows are worth.
    QCOMPARE(run.Progress().maximum(), run.Units(2));
    QCOMPARE(run.Progress().value(), run.Units(2));

    // Decoding shows that each output came from its own input, as the frame count must match
    // exactly: no samples are lost or added at the end.
    for (const auto& [output, source] : {std::pair {outputs[0], kStereo}, std::pair {outputs[1], kMono}}) {
        const std::optional<DecodedOgg> decoded = DecodeOggFile(output);
        QVERIFY2(decoded.has_value(), output.c_str());
        QCOMPARE(decoded->channels, int(source.format.channels));
        QCOMPARE(decoded->sampleRate, long(source.format.sampleRate));
        QCOMPARE(decoded->frames(), int64_t(source.frames));
    }
}

// An empty text and a missing folder share one reason, that there is no such file or directory; a
// path to an existing file gets another, that it is not a directory.
void ConvertResultTest::invalidOutputFolderConvertsNothing_data()
{
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << ""
                           << "そのようなファイルやディレクトリはありません";
    QTest::newRow("missing folder") << "missing"
                                    << "そのようなファイルやディレクトリはありません";
    QTest::newRow("a file") << "rec/take1.wav"
                            << "ディレクトリではありません";
}

void ConvertResultTest::invalidOutputFolderConvertsNothing()
{
    QFETCH(QString, folderText);
    QFETCH(QString, reason);
    MainDlgSession session;
    fs::create_directories(session / "rec");
    WriteSource(session / "rec", kStereo);
    WriteSource(session / "rec", kMono);
    QVERIFY(session.DropOnList({"rec"}));
    // The empty text is passed on as it is. Joined to the session's folder it would name that
    // folder, which exists.
    SetOutputFolder(session, true,
                    folderText.isEmpty() ? QString()
                                         : QString::fromStdString(PathText(session / folderText.toStdString())));

    ConvertRun run(session);
    QVERIFY(run.Press());

    QCOMPARE(run.messages.size(), size_t(1));
    const MessageRecord& shown = run.messages.front().record;
    QCOMPARE(shown.text, std::string("出力先のフォルダが無効なものが指定されています"));
    QCOMPARE(shown.caption, ApplicationName().toStdString());
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.owner, &session.dlg());
    // The box names the folder, when there is a text, and why it is none.
    const std::string folder = folderText.isEmpty() ? "" : PathText(session / folderText.toStdString()) + "\n";
    QCOMPARE(shown.detail, folder + reason.toStdString());
    QVERIFY(!run.result.has_value());
    // The bar has already been set up for two rows when the folder is refused, but no step is
    // taken.
    QCOMPARE(run.Progress().maximum(), run.Units(2));
    QCOMPARE(run.Progress().value(), 0);
    QCOMPARE(run.Status(), QString());
    // The missing folder has not been made on the way, and nothing else was left beside the
    // inputs' folder.
    QCOMPARE(session.dir().EntryNames(), (std::vector<std::string> {"rec", "settings"}));
}

void ConvertResultTest::failingRowIsReportedInItsTurn()
{
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const Source& source : {kStereo, kEightBit, kMono})
        WriteSource(session / "rec", source);
    // The files are named one by one to put the failing row between two good ones; by name bad.wav
    // would come first. A failure must neither stop the rows after it nor undo the one before.
    QVERIFY(session.DropOnList({"rec/take1.wav", "rec/bad.wav", "rec/take2.wav"}));
    SetOutputFolder(session, false, {});

    ConvertRun run(session);
    QVERIFY(run.Press());

    QCOMPARE(run.messages.size(), size_t(1));
    const SeenMessage& seen = run.messages.front();
    QCOMPARE(seen.record.text, std::string("16bitのデータしか対応していません"));
    QCOMPARE(seen.record.detail, PathText(session / "rec/bad.wav") + "\n8ビットのデータです");
    QCOMPARE(seen.record.owner, &session.dlg());
    // Shown while its row runs: after the first row, before its own step.
    QCOMPARE(seen.status, QStringLiteral("bad.wav -> bad.ogg"));
    QCOMPARE(seen.progress, 1);

    QVERIFY(run.result.has_value());
    // The failed row leaves no gap: the outputs list just the two files that were made.
    QCOMPARE(run.result->outputs,
             (std::vector<std::string> {PathText(session / "rec/take1.ogg"), PathText(session / "rec/take2.ogg")}));
    // The log line joins what the box showed: the path, the message and the detail. The log itself
    // ends its lines with CR LF, the dialog's text with LF alone.
    const std::string logLine = PathText(session / "rec/bad.wav")
        + "を変換できませんでした: 16bitのデータしか対応していません: 8ビットのデータです";
    QCOMPARE(run.result->log, logLine + "\r\n");
    QCOMPARE(run.result->logShown, QString::fromStdString(logLine + "\n"));
    QVERIFY(!fs::exists(session / "rec/bad.ogg"));
    // A failed row counts as done, so the bar still fills up.
    QCOMPARE(run.Progress().value(), run.Units(3));
}

// An interrupted copy converts as far as it goes, with no box: the log
// names it with both lengths.
void ConvertResultTest::cutShortFileConvertsWithANoticeInTheLog()
{
    MainDlgSession session;
    // At 8000 frames a second and 2 bytes a frame, half a second is 8000 bytes, or 4000 frames.
    // The header below declares 8000 * 2 * 90 = 1440000 bytes, which is 90 seconds.
    const Bytes halfSecond(8000 * 2 / 2, 0);
    WriteFile(session / "cut.wav",
              WavBuilder().Fmt({.channels = 1, .sampleRate = 8000}).DataBytes(halfSecond, 8000 * 2 * 90).Build());
    QVERIFY(session.DropOnList({"cut.wav"}));
    SetOutputFolder(session, false, {});

    ConvertRun run(session);
    QVERIFY(run.Press());

    QVERIFY(run.messages.empty());
    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs, std::vector<std::string> {PathText(session / "cut.ogg")});
    // The notice gives the length found, 0:00.5, and then the one declared, 1:30.0.
    QCOMPARE(run.result->log,
             PathText(session / "cut.wav") + ": データが途中で終わっています (0:00.5、ヘッダーでは 1:30.0)\r\n");
    const std::optional<DecodedOgg> decoded = DecodeOggFile(PathText(session / "cut.ogg"));
    QVERIFY(decoded.has_value());
    // Just the frames present are encoded; the missing ones are not filled up with silence.
    QCOMPARE(decoded->frames(), int64_t(4000));
}

// A newline or a tab in a name is shown as its picture: one name, one row
// of the list, one line of the log; the paths themselves stay as they are.
void ConvertResultTest::namesWithControlCharactersShowOnOneLine()
{
    MainDlgSession session;
    WriteFile(session / "new\nline.wav", CommonWav(kMono.format, std::vector<int16_t>(kMono.frames, 0)));
    // Eight-bit data is refused, so this name reaches the log, while the other one reaches the
    // list of outputs.
    WriteFile(session / "tab\tbad.wav", CommonWav(kEightBit.format, std::vector<int16_t>(kEightBit.frames, 0)));
    QVERIFY(session.DropOnList({"new\nline.wav", "tab\tbad.wav"}));
    QCOMPARE(session.ColumnTexts(0), (QStringList {"new\u240Aline.wav", "tab\u2409bad.wav"}));
    SetOutputFolder(session, false, {});

    ConvertRun run(session);
    QVERIFY(run.Press());

    QVERIFY(run.result.has_value());
    const std::string output = PathText(session / "new\nline.ogg");
    // The output path keeps the real newline; the picture stands in for it just in the text shown,
    // checked next.
    QCOMPARE(run.result->outputs, std::vector<std::string> {output});
    QCOMPARE(run.result->listed, QStringList {QString::fromStdString(output).replace('\n', u'\u240A')});
    const QString logLine = QString::fromStdString(PathText(session / "tab\u2409bad.wav"))
        + "を変換できませんでした: 16bitのデータしか対応していません: 8ビットのデータです\n";
    QCOMPARE(run.result->logShown, logLine);
    // Opening by the real name shows that the file on disk was not renamed to the picture.
    QVERIFY(DecodeOggFile(output).has_value());
}

void ConvertResultTest::emptyListDoesNothing()
{
    MainDlgSession session;
    ConvertRun run(session);
    // Taken before the press, since an empty list must leave the bar's range as it was and not set
    // it to zero rows.
    const int maximum = run.Progress().maximum();
    QVERIFY(run.Press());
    QVERIFY(run.messages.empty());
    QVERIFY(!run.result.has_value());
    QCOMPARE(run.Progress().maximum(), maximum);
    QCOMPARE(run.Progress().value(), 0);
    QCOMPARE(run.Status(), QString());
}

// The option box carries each input's tags and loop into its output; with it
// off, the output carries ENCODER=enc alone.
void ConvertResultTest::keepTagsBoxCarriesTheTags()
{
    MainDlgSession session;
    fs::create_directories(session / "rec");
    // The tags come before the fmt chunk and the loop after the data, so both sides of the sound
    // have to be searched. The loop's end is inclusive: frames 0 to 4409 make a LOOPLENGTH of 4409
    // - 0 + 1 = 4410, the whole tone.
    WriteFile(session / "rec/theme.wav",
              WavBuilder()
                  .Chunk("LIST", InfoList({{"IART", "Composer"}}))
                  .Fmt({})
                  .Data(Interleave({Tone(4410, 440, 44100, 8000), Tone(4410, 660, 44100, 8000)}))
                  .Chunk("smpl", SamplerChunk({{0, 4409}}))
                  .Build());
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, QString());
    const std::string output = PathText(session / "rec/theme.ogg");
    // The order matters: the box starts unticked, which the first pass checks, and the single
    // click in the second pass ticks it. Both passes write the same output, so the second also
    // shows that an existing file is replaced without a message box.
    for (const bool keep : {false, true}) {
        if (keep)
            QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kKeepTagsCheck), Qt::LeftButton);
        QCOMPARE(session.dlg().IsDlgButtonChecked(MainDlgControl::kKeepTagsCheck), keep);
        // A new run for each pass, so that messages and results of the first are not mistaken for
        // those of the second.
        ConvertRun run(session);
        QVERIFY(run.Press());
        QVERIFY(run.messages.empty());
        // The comparison includes the order: the loop comes first, then the encoder, then the
        // tags, with IART turned into ARTIST.
        const std::vector<std::string> expected = keep
            ? std::vector<std::string> {"LOOPSTART=0", "LOOPLENGTH=4410", "ENCODER=enc", "ARTIST=Composer"}
            : std::vector<std::string> {"ENCODER=enc"};
        QCOMPARE(DecodeOggFile(output)->comments, expected);
    }
}

} // namespace tarnwick

// Supplies main() for the test program. The class is defined in a source file and not in a header,
// so the code that moc generates for it is included right after.
QTEST_MAIN(tarnwick::ConvertResultTest)
#include "convert_result_test.moc"
