#include <QAbstractButton>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QtTest>

#include "main_dlg_session.h"
#include "modal_driver.h"
#include "ui/main_dlg_controls.h"
#include "ogg_decoder.h"
#include "pcm_signals.h"
#include "playback/result_dialog.h"
#include "playback/result_dialog_controls.h"
#include "wav_builder.h"
#include "winsys/application_name.h"
#include "winsys/list_box.h"
#include "winsys/message_box.h"

namespace fs = std::filesystem;

namespace {

struct Source {
    const char* name;
    WavFormat format;
    size_t frames;
};

const Source kStereo{"take1.wav", {.channels = 2, .sampleRate = 44100}, 4410};
const Source kMono{"take2.wav", {.channels = 1, .sampleRate = 22050}, 3000};
const Source kEightBit{"bad.wav", {.channels = 1, .sampleRate = 8000, .bitsPerSample = 8}, 800};

void WriteSource(const fs::path& folder, const Source& source)
{
    const auto samples = Tone(source.frames * source.format.channels, 440, source.format.sampleRate, 8000);
    WriteFile(folder / source.name, CommonWav(source.format, samples));
}

// A message box as the test saw it, with what the dialog showed meanwhile.
struct SeenMessage {
    MessageRecord record;
    QString status;
    int progress;
};

// What the result dialog was given and showed.
struct SeenResult {
    std::vector<std::string> outputs;
    std::string log;
    QStringList listed;
    QString logShown;
};

class ConvertRun {
public:
    explicit ConvertRun(MainDlgSession& session)
        : m_session(session),
          m_interceptor([this](const MessageRecord& record) {
              messages.push_back({record, m_session.dlg().GetDlgItemText(MainDlgControl::kStatusText), Progress().value()});
          })
    {
    }

    // Presses 変換; when a result dialog opens, records it and closes it.
    void Press()
    {
        QTimer resultWatch;
        resultWatch.setSingleShot(true);
        QObject::connect(&resultWatch, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<CResultDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            auto* list = dialog->DlgItem<CListBox>(ResultDlgControl::kOutputList);
            SeenResult seen{dialog->m_outputs, dialog->m_log, {}, dialog->GetDlgItemText(ResultDlgControl::kLogEdit)};
            for (int i = 0; i < list->count(); ++i)
                seen.listed << list->GetText(i);
            result = seen;
            dialog->reject();
        });
        // Fires only inside the result dialog's modal loop: the batch itself
        // runs no event loop.
        resultWatch.start(0);
        QTest::mouseClick(m_session.dlg().GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
    }

    QProgressBar& Progress() const { return *m_session.Item<QProgressBar>(MainDlgControl::kProgress); }
    QString Status() const { return m_session.dlg().GetDlgItemText(MainDlgControl::kStatusText); }

    std::vector<SeenMessage> messages;
    std::optional<SeenResult> result;

private:
    MainDlgSession& m_session;
    ScopedMessageInterceptor m_interceptor;
};

void SetOutputFolder(MainDlgSession& session, bool enabled, const QString& folder)
{
    if (session.dlg().IsDlgButtonChecked(MainDlgControl::kEnablePathCheck) != enabled)
        QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
    session.dlg().SetDlgItemText(MainDlgControl::kFolderEdit, folder);
}

std::string PathText(const fs::path& path)
{
    return path.string();
}

}  // namespace

class ConvertTest : public QObject {
    Q_OBJECT
private slots:
    void convertsEveryRowIntoTheResultDialog_data();
    void convertsEveryRowIntoTheResultDialog();
    void invalidOutputFolderConvertsNothing_data();
    void invalidOutputFolderConvertsNothing();
    void failingRowIsReportedInItsTurn();
    void emptyListDoesNothing();
};

void ConvertTest::convertsEveryRowIntoTheResultDialog_data()
{
    QTest::addColumn<bool>("toFolder");
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<QString>("addString");
    QTest::newRow("into the output folder") << true << "out" << "_hq";
    QTest::newRow("into the output folder, trailing slash") << true << "out/" << "";
    // The folder text is not looked at when the option is off.
    QTest::newRow("beside the inputs") << false << "/no/such/folder" << "_v2";
}

void ConvertTest::convertsEveryRowIntoTheResultDialog()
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
    const QString folder = folderText.startsWith(QLatin1Char('/'))
                               ? folderText
                               : QString::fromStdString(PathText(session / folderText.toStdString()));
    SetOutputFolder(session, toFolder, folder);
    session.dlg().SetDlgItemText(MainDlgControl::kAddStringEdit, addString);
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(60);

    ConvertRun run(session);
    run.Press();

    const fs::path outFolder = toFolder ? session / "out" : session / "rec";
    const std::vector<std::string> outputs{PathText(outFolder / ("take1" + addString.toStdString() + ".ogg")),
                                           PathText(outFolder / ("take2" + addString.toStdString() + ".ogg"))};
    QVERIFY(run.messages.empty());
    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs, outputs);
    QCOMPARE(run.result->listed, (QStringList{QString::fromStdString(outputs[0]), QString::fromStdString(outputs[1])}));
    QCOMPARE(run.result->log, std::string());
    QCOMPARE(run.result->logShown, QString());
    QCOMPARE(run.Status(), QStringLiteral("完了"));
    QCOMPARE(run.Progress().maximum(), 2);
    QCOMPARE(run.Progress().value(), 2);

    for (const auto& [output, source] : {std::pair{outputs[0], kStereo}, std::pair{outputs[1], kMono}}) {
        const std::optional<DecodedOgg> decoded = DecodeOggFile(output);
        QVERIFY2(decoded.has_value(), output.c_str());
        QCOMPARE(decoded->channels, int(source.format.channels));
        QCOMPARE(decoded->sampleRate, long(source.format.sampleRate));
        QCOMPARE(decoded->frames(), int64_t(source.frames));
    }
}

void ConvertTest::invalidOutputFolderConvertsNothing_data()
{
    QTest::addColumn<QString>("folderText");
    QTest::newRow("empty") << "";
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a file") << "rec/take1.wav";
}

void ConvertTest::invalidOutputFolderConvertsNothing()
{
    QFETCH(QString, folderText);
    MainDlgSession session;
    fs::create_directories(session / "rec");
    WriteSource(session / "rec", kStereo);
    WriteSource(session / "rec", kMono);
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, true,
                    folderText.isEmpty() ? QString() : QString::fromStdString(PathText(session / folderText.toStdString())));

    ConvertRun run(session);
    run.Press();

    QCOMPARE(run.messages.size(), size_t(1));
    const MessageRecord& shown = run.messages.front().record;
    QCOMPARE(shown.text, std::string("出力先のフォルダが無効なものが指定されています"));
    QCOMPARE(shown.caption, ApplicationName().toStdString());
    QCOMPARE(shown.icon, MessageIcon::None);
    QCOMPARE(shown.owner, &session.dlg());
    QVERIFY(!run.result.has_value());
    QCOMPARE(run.Progress().maximum(), 2);
    QCOMPARE(run.Progress().value(), 0);
    QCOMPARE(run.Status(), QString());
    QCOMPARE(session.dir().EntryNames(), (std::vector<std::string>{"rec", "settings"}));
}

void ConvertTest::failingRowIsReportedInItsTurn()
{
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const Source& source : {kStereo, kEightBit, kMono})
        WriteSource(session / "rec", source);
    QVERIFY(session.DropOnList({"rec/take1.wav", "rec/bad.wav", "rec/take2.wav"}));
    SetOutputFolder(session, false, {});

    ConvertRun run(session);
    run.Press();

    QCOMPARE(run.messages.size(), size_t(1));
    const SeenMessage& seen = run.messages.front();
    QCOMPARE(seen.record.text, std::string("16bitのデータしか対応していません"));
    QCOMPARE(seen.record.owner, &session.dlg());
    // Shown while its row runs: after the first row, before its own step.
    QCOMPARE(seen.status, QStringLiteral("bad.wav -> bad.ogg"));
    QCOMPARE(seen.progress, 1);

    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs,
             (std::vector<std::string>{PathText(session / "rec/take1.ogg"), PathText(session / "rec/take2.ogg")}));
    const std::string logLine = PathText(session / "rec/bad.wav") + "を変換できませんでした\r\n";
    QCOMPARE(run.result->log, logLine);
    QCOMPARE(run.result->logShown, QString::fromStdString(PathText(session / "rec/bad.wav") + "を変換できませんでした\n"));
    QVERIFY(!fs::exists(session / "rec/bad.ogg"));
    QCOMPARE(run.Progress().value(), 3);
}

void ConvertTest::emptyListDoesNothing()
{
    MainDlgSession session;
    ConvertRun run(session);
    const int maximum = run.Progress().maximum();
    run.Press();
    QVERIFY(run.messages.empty());
    QVERIFY(!run.result.has_value());
    QCOMPARE(run.Progress().maximum(), maximum);
    QCOMPARE(run.Progress().value(), 0);
    QCOMPARE(run.Status(), QString());
}

QTEST_MAIN(ConvertTest)
#include "convert_test.moc"
