/*
 * Drives the main dialog through whole conversions and checks files, messages, log, status and
 * progress bar. A MainDlgSession supplies the dialog and its folder, and a ConvertRun presses the
 * button, records message boxes and closes the result dialog. Tests that need real output leave
 * the encoder in place or call EncodeFile. Those about timing and order put in a HeldEncoder,
 * whose rows end only when the test releases them or the batch stops. The order is the same
 * throughout: write sources, drop them, set options and encoder, make the ConvertRun, then press.
 */
#include <QAbstractButton>
#include <QFileDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <tuple>

#include "tests/ui/main_dlg_session.h"
#include "tests/ui/modal_driver.h"
#include "res/main_dlg_controls.h"
#include "engine/vorbis/encoder.h"
#include "tests/support/ogg_decoder.h"
#include "tests/support/pcm_signals.h"
#include "playback/result_dialog.h"
#include "res/result_dialog_controls.h"
#include "tests/support/temp_dir.h"
#include "ui/dialog_batch_observer.h"
#include "ui/file_list_ctrl.h"
#include "tests/support/wav_builder.h"
#include "winsys/application_name.h"
#include "winsys/list_box.h"
#include "winsys/message_box.h"

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Generous: the sanitizer build on a loaded machine is slow.
constexpr int kBatchTimeoutMs = 60000;

// Describes a WAV file to be written. The name is a bare pointer, so it must stay valid until
// WriteSource has used it.
struct Source {
    const char* name;
    WavFormat format;
    size_t frames;
};

// The two good sources differ in channels, rate and length, so an output made from the wrong input
// shows up when decoded.
const Source kStereo{"take1.wav", {.channels = 2, .sampleRate = 44100}, 4410};
const Source kMono{"take2.wav", {.channels = 1, .sampleRate = 22050}, 3000};
const Source kEightBit{"bad.wav", {.channels = 1, .sampleRate = 8000, .bitsPerSample = 8}, 800};

void WriteSource(const fs::path& folder, const Source& source)
{
    // Tone is asked for samples, not frames, hence the factor for the channels: 4410 stereo frames
    // need 8820 samples, 3000 mono frames just 3000.
    const auto samples = Tone(source.frames * source.format.channels, 440, source.format.sampleRate, 8000);
    WriteFile(folder / source.name, CommonWav(source.format, samples));
}

// A message box as the test saw it, with what the dialog showed meanwhile.
struct SeenMessage {
    MessageRecord record;
    QString status;
    // In whole rows.
    int progress;
};

// What the result dialog was given and showed.
struct SeenResult {
    std::vector<std::string> outputs;
    std::string log;
    QStringList listed;
    QString logShown;
};

// Records one press of the convert button from beside the dialog. Message boxes reach it through
// the interceptor, the result dialog through a timer that looks for it. The session is held by
// reference and must outlive the object.
class ConvertRun {
public:
    // Starts both recorders at once, so the object has to be made before the batch. The lambdas
    // capture this, which ties them to the object's address.
    explicit ConvertRun(MainDlgSession& session)
        : m_session(session),
          m_interceptor([this](const MessageRecord& record) {
              // Status and bar are read while the message is up, which shows the row it belongs
              // to. Units(1) is the bar's share for one row, so the division gives whole rows: 1
              // while the second row is half done.
              messages.push_back({record, Status(), Progress().value() / Units(1)});
              // Called after the entry is stored, so a test may press buttons here without
              // changing what was recorded.
              if (onMessage)
                  onMessage();
          })
    {
        // When a result dialog opens, records it and closes it.
        m_resultWatch.setInterval(5);
        // The result dialog is modal, so the test cannot go on until it closes. The timer still
        // fires in the dialog's event loop; any other modal widget is left alone.
        QObject::connect(&m_resultWatch, &QTimer::timeout, [this] {
            auto* dialog = qobject_cast<CResultDlg*>(QApplication::activeModalWidget());
            if (dialog == nullptr)
                return;
            auto* list = dialog->DlgItem<CListBox>(ResultDlgControl::kOutputList);
            // Takes both what the dialog was given and what its controls show, since the two can
            // differ, as with the line ends of the log.
            SeenResult seen{dialog->m_outputs, dialog->m_log, {}, dialog->GetDlgItemText(ResultDlgControl::kLogEdit)};
            for (int i = 0; i < list->count(); ++i)
                seen.listed << list->GetText(i);
            // Stored before the dialog is rejected, so the result is complete by the time the test
            // goes on.
            result = seen;
            dialog->reject();
        });
        m_resultWatch.start();
    }

    // Presses 変換 and waits for the batch, which runs beside the event
    // loop, to end.
    [[nodiscard]] bool Press()
    {
        // The click only starts the batch. Where the dialog refuses to start one, the wait is over
        // at once and the answer is still true, so success must be read from messages and result.
        Click();
        return WaitForEnd();
    }

    void Click() const { QTest::mouseClick(Button(), Qt::LeftButton); }
    [[nodiscard]] bool WaitForEnd() const
    {
        // qWaitFor handles events while it waits, and the batch needs that to report its rows and
        // open its dialogs. False means that the time ran out.
        return QTest::qWaitFor([this] { return !m_session.dlg().IsBatchRunning(); }, kBatchTimeoutMs);
    }

    // The same button starts and stops a batch, so a second Click during a run asks for the stop.
    QWidget* Button() const { return m_session.dlg().GetDlgItem(MainDlgControl::kConvertButton); }
    QString ButtonText() const { return m_session.dlg().GetDlgItemText(MainDlgControl::kConvertButton); }
    QProgressBar& Progress() const { return *m_session.Item<QProgressBar>(MainDlgControl::kProgress); }
    QString Status() const { return m_session.dlg().GetDlgItemText(MainDlgControl::kStatusText); }
    // The bar's value for that many rows of the list.
    int Units(int rows) const { return rows * ProgressUnitsPerRow(m_session.ColumnTexts(0).size()); }

    std::vector<SeenMessage> messages;
    // Stays empty when no result dialog opened, which is how the tests recognise a stopped or
    // refused batch.
    std::optional<SeenResult> result;
    std::function<void()> onMessage;

private:
    MainDlgSession& m_session;
    // Declared after the public members, so it is destroyed before the list and the callback that
    // its lambda uses.
    ScopedMessageInterceptor m_interceptor;
    QTimer m_resultWatch;
};

// Stands in for the encoder where a test must decide when each row ends: a
// row's encode returns once its input's name is released (or the batch
// stops), failing with its message when one is given for it.
class HeldEncoder {
public:
    // Maps an input's file name to the message it fails with. Without an entry a row succeeds, so
    // the default makes no row fail.
    explicit HeldEncoder(std::map<std::string, std::string> failures = {}) : m_failures(std::move(failures)) {}

    // The function returned captures this, so the encoder must outlive any batch that uses it; the
    // tests declare it before the session for that reason. Output path and quality are ignored and
    // no file is written.
    EncodeFunction Function()
    {
        return [this](const std::string& inputPath, const std::string&, float, MessageBoxService& messages,
                      std::stop_token stop, EncodeProgress& progress) {
            // Half of the row is done while it is held.
            progress.SetFrames(2);
            // One frame of two puts the bar in the middle of the row, a place the tests can wait
            // for.
            progress.SetDone(1);
            // Only the file name counts, not the folder, so inputs of the same name in different
            // folders would be released together.
            const std::string name = fs::path(inputPath).filename().string();
            std::unique_lock lock(m_mutex);
            // Ends on the release, on a stop or after 60 seconds. The answer is not used: after
            // the time limit the row goes on as if released, so a forgotten release cannot hold
            // the batch for ever.
            m_changed.wait_for(lock, stop, std::chrono::seconds(60), [&] { return m_released.count(name) != 0; });
            // A stop wins over a release. The row then ends without a message and is not counted
            // as finished.
            if (stop.stop_requested())
                return false;
            // Entered before the failure is looked up, so failing rows count as finished for
            // ReleaseAfter too.
            m_finished.insert(name);
            m_changed.notify_all();
            const auto failure = m_failures.find(name);
            if (failure == m_failures.end())
                return true;
            // The message goes through the service the batch passed in, which lets the batch
            // decide when it is shown. The false afterwards marks the row as failed.
            messages.MessageBox(failure->second, "エラー", MessageIcon::Error);
            return false;
        };
    }

    void Release(const std::string& name)
    {
        // The name stays in the set, so a release may come before its row starts. All waiters are
        // woken because each waits for a different name.
        const std::lock_guard lock(m_mutex);
        m_released.insert(name);
        m_changed.notify_all();
    }

    // Releases `name` once every other name given has finished.
    void ReleaseAfter(const std::string& name, std::set<std::string> others)
    {
        // The names are copied into the thread, as the caller's may be gone by then. Assigning a
        // second waiter would first stop and join the one before.
        m_waiter = std::jthread([this, name, others = std::move(others)](std::stop_token stop) {
            {
                std::unique_lock lock(m_mutex);
                // std::includes needs sorted ranges, which std::set provides. A stop request also
                // ends this wait, so destruction does not hang on rows that never finish.
                m_changed.wait(lock, stop, [&] {
                    return std::includes(m_finished.begin(), m_finished.end(), others.begin(), others.end());
                });
            }
            // Release locks the same mutex, which is not recursive, so the block above has to give
            // it up first.
            Release(name);
        });
    }

private:
    std::map<std::string, std::string> m_failures;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    std::set<std::string> m_released;
    std::set<std::string> m_finished;
    // Declared last and so destroyed first: its thread is stopped and joined while the mutex and
    // the sets it uses still exist.
    std::jthread m_waiter;
};

// The box is clicked only when its state differs, since a click toggles it. The text is set in
// either case, so a test can fill in a folder that must be ignored.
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

// Presses Ctrl+O and Ctrl+Shift+O on the slider of the active dialog; a
// chooser they open is closed at once.
bool AddShortcutsOpenAChooser(MainDlgSession& session)
{
    // Key shortcuts need an active window. If activation fails, the warning helps to explain a
    // chooser that did not open.
    session.dlg().activateWindow();
    if (!QTest::qWaitForWindowActive(&session.dlg()))
        qWarning("the main dialog never became active");
    bool opened = false;
    QTimer chooserWatch;
    // Polls from inside the chooser's event loop, since the key press does not return while a
    // modal chooser is open.
    QObject::connect(&chooserWatch, &QTimer::timeout, [&opened] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            chooser->reject();
        }
    });
    chooserWatch.start(0);
    // The keys go to the slider, so the shortcuts are tried from a control that has no use of its
    // own for them.
    QWidget* slider = session.dlg().GetDlgItem(MainDlgControl::kQualitySlider);
    slider->setFocus();
    QTest::keySequence(slider, QKeySequence(Qt::CTRL | Qt::Key_O));
    QTest::keySequence(slider, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    // Gives the timer one more turn before the flag is read.
    QCoreApplication::processEvents();
    return opened;
}

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to get its rows. Each test makes its own session, so nothing carries over between them.
class ConvertTest : public QObject {
    Q_OBJECT
private slots:
    void convertsEveryRowIntoTheResultDialog_data();
    void convertsEveryRowIntoTheResultDialog();
    void invalidOutputFolderConvertsNothing_data();
    void invalidOutputFolderConvertsNothing();
    void failingRowIsReportedInItsTurn();
    void emptyListDoesNothing();
    void eventLoopGoesOnWhileRowsAdvance();
    void failuresComeInRowOrderWithAnyNumberOfJobs_data();
    void failuresComeInRowOrderWithAnyNumberOfJobs();
    void stopEndsTheBatch_data();
    void stopEndsTheBatch();
    void stopAskedDuringAMessageCountsOnceItCloses();
};

void ConvertTest::convertsEveryRowIntoTheResultDialog_data()
{
    QTest::addColumn<bool>("toFolder");
    QTest::addColumn<QString>("folderText");
    QTest::addColumn<QString>("addString");
    // The suffix goes between the stem and the extension: take1.wav becomes take1_hq.ogg. The next
    // row ends the folder in a slash, which must not show up doubled in the output paths.
    QTest::newRow("into the output folder") << true << "out" << "_hq";
    QTest::newRow("into the output folder, trailing slash") << true << "out/" << "";
    // The folder text is not looked at when the option is off.
    QTest::newRow("beside the inputs") << false << "/no/such/folder" << "_v2";
}

// Converts two sources with the dialog's own encoder and compares the result dialog, the bar and
// the decoded files with what the options ask for.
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
    // A text that starts with a slash is used as it is; others are taken relative to the session's
    // folder, whose place is known only at run time.
    const QString folder = folderText.startsWith(QLatin1Char('/'))
                               ? folderText
                               : QString::fromStdString(PathText(session / folderText.toStdString()));
    SetOutputFolder(session, toFolder, folder);
    session.dlg().SetDlgItemText(MainDlgControl::kAddStringEdit, addString);
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(60);

    ConvertRun run(session);
    QVERIFY(run.Press());

    // With the option off, the files must land beside the inputs, although the folder text names
    // something that does not exist.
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
    // Two rows make up the whole bar, and it must end at the full length.
    QCOMPARE(run.Progress().maximum(), run.Units(2));
    QCOMPARE(run.Progress().value(), run.Units(2));

    // Decoding shows that each output came from its own input: 4410 stereo frames for the first
    // and 3000 mono frames for the second.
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
    // Three ways for the folder to be unusable: no text, a path that does not exist and a path
    // that names a file.
    QTest::newRow("empty") << "";
    QTest::newRow("missing folder") << "missing";
    QTest::newRow("a file") << "rec/take1.wav";
}

// A bad folder is refused before any row starts, so there is one message, no result dialog and no
// new file.
void ConvertTest::invalidOutputFolderConvertsNothing()
{
    QFETCH(QString, folderText);
    MainDlgSession session;
    fs::create_directories(session / "rec");
    WriteSource(session / "rec", kStereo);
    WriteSource(session / "rec", kMono);
    QVERIFY(session.DropOnList({"rec"}));
    // An empty text is passed on as empty. Joined to the session's folder it would name that
    // folder, which exists and would be accepted.
    SetOutputFolder(session, true,
                    folderText.isEmpty() ? QString() : QString::fromStdString(PathText(session / folderText.toStdString())));

    ConvertRun run(session);
    // True even though nothing was converted, because no batch is running when the wait begins.
    QVERIFY(run.Press());

    QCOMPARE(run.messages.size(), size_t(1));
    const MessageRecord& shown = run.messages.front().record;
    QCOMPARE(shown.text, std::string("出力先のフォルダが無効なものが指定されています"));
    QCOMPARE(shown.caption, ApplicationName().toStdString());
    QCOMPARE(shown.icon, QMessageBox::NoIcon);
    QCOMPARE(shown.owner, &session.dlg());
    QVERIFY(!run.result.has_value());
    // The bar is already set up for two rows but has not moved, and the status is still blank: the
    // check comes between the two.
    QCOMPARE(run.Progress().maximum(), run.Units(2));
    QCOMPARE(run.Progress().value(), 0);
    QCOMPARE(run.Status(), QString());
    // The missing folder must not have been created either.
    QCOMPARE(session.dir().EntryNames(), (std::vector<std::string>{"rec", "settings"}));
}

// Puts an unsupported file between two good ones and checks that its failure is shown in its turn
// and does not keep the last row from being converted.
void ConvertTest::failingRowIsReportedInItsTurn()
{
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const Source& source : {kStereo, kEightBit, kMono})
        WriteSource(session / "rec", source);
    // Dropping the files by name fixes the order, with the bad one in the middle.
    QVERIFY(session.DropOnList({"rec/take1.wav", "rec/bad.wav", "rec/take2.wav"}));
    SetOutputFolder(session, false, {});

    ConvertRun run(session);
    QVERIFY(run.Press());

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
    // The log uses \r\n, but the edit gives its text back with a plain \n.
    QCOMPARE(run.result->logShown, QString::fromStdString(PathText(session / "rec/bad.wav") + "を変換できませんでした\n"));
    QVERIFY(!fs::exists(session / "rec/bad.ogg"));
    // A failed row takes its step on the bar like the others, so the bar still reaches all three
    // rows.
    QCOMPARE(run.Progress().value(), run.Units(3));
}

// Pressing the button with no rows must change nothing, not even the range of the bar.
void ConvertTest::emptyListDoesNothing()
{
    MainDlgSession session;
    ConvertRun run(session);
    // Read before the press, as the test is only that the value stays the same, whatever it is.
    const int maximum = run.Progress().maximum();
    QVERIFY(run.Press());
    QVERIFY(run.messages.empty());
    QVERIFY(!run.result.has_value());
    QCOMPARE(run.Progress().maximum(), maximum);
    QCOMPARE(run.Progress().value(), 0);
    QCOMPARE(run.Status(), QString());
}

// Holds each of three rows in turn and checks from outside that the dialog stays alive, locked
// against input and in row order.
void ConvertTest::eventLoopGoesOnWhileRowsAdvance()
{
    // Outlives the dialog, whose batch may still be inside it when a check fails.
    HeldEncoder encoder;
    MainDlgSession session;
    fs::create_directories(session / "rec");
    const QStringList names{"a.wav", "b.wav", "c.wav"};
    // The converted name is a temporary that lasts until the call ends, which covers the use of
    // the pointer in Source.
    for (const QString& name : names)
        WriteSource(session / "rec", {name.toUtf8().constData(), kMono.format, kMono.frames});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, {});
    // Two jobs let a later row start early, which must not show in the status or on the bar.
    session.dlg().SetBatchEncoder(encoder.Function(), 2);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);

    // The add shortcuts open the chooser before the batch, not during it.
    QVERIFY(AddShortcutsOpenAChooser(session));
    ConvertRun run(session);
    std::vector<int> shown;
    // Connected before the click, so the record holds the bar's movements from the start of the
    // batch.
    QObject::connect(&run.Progress(), &QProgressBar::valueChanged, [&](int value) { shown.push_back(value); });
    run.Click();
    QVERIFY(session.dlg().IsBatchRunning());
    QCOMPARE(run.ButtonText(), QStringLiteral("中止"));

    // The dialog takes no other input meanwhile.
    QVERIFY(!session.DropOnList({"rec/a.wav"}));
    // Each of these would change something if it got through: the list would be emptied, the text
    // become "_x" and the slider leave its 50 for the end.
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kClearButton), Qt::LeftButton);
    QTest::keyClicks(session.dlg().GetDlgItem(MainDlgControl::kAddStringEdit), QStringLiteral("_x"));
    QTest::keyClick(session.Item<QSlider>(MainDlgControl::kQualitySlider), Qt::Key_End);
    QCOMPARE(session.ColumnTexts(0), names);
    QCOMPARE(session.dlg().GetDlgItemText(MainDlgControl::kAddStringEdit), QString());
    QCOMPARE(session.Item<QSlider>(MainDlgControl::kQualitySlider)->value(), 50);
    QVERIFY(!AddShortcutsOpenAChooser(session));

    // For row 1 the status must read "b.wav -> b.ogg" and the bar stand at one and a half rows.
    // Only then is the row released, so each check meets a row that is surely still held.
    for (int row = 0; row < names.size(); ++row) {
        const QString name = names[row];
        QTRY_COMPARE(run.Status(), name + QStringLiteral(" -> ") + name.left(1) + QStringLiteral(".ogg"));
        // The bar moves inside the row being encoded.
        QTRY_COMPARE(run.Progress().value(), run.Units(row) + run.Units(1) / 2);
        // Timers fire while the row is still being encoded.
        const int ticksBefore = ticks;
        // At least three further ticks are needed, more than could be left over from before the
        // row was checked.
        QVERIFY(QTest::qWaitFor([&] { return ticks > ticksBefore + 2; }, 5000));
        encoder.Release(name.toStdString());
        // Not an exact comparison: the next row may already be held and have added its half.
        QTRY_VERIFY(run.Progress().value() >= run.Units(row + 1));
    }
    QVERIFY(run.WaitForEnd());
    // It never went back, and stood at each row's step.
    QVERIFY(std::is_sorted(shown.begin(), shown.end()));
    for (int row = 1; row <= names.size(); ++row)
        QVERIFY2(std::count(shown.begin(), shown.end(), run.Units(row)) == 1, QByteArray::number(row));
    QCOMPARE(run.Status(), QStringLiteral("完了"));
    QCOMPARE(run.ButtonText(), QStringLiteral("変換"));
    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs.size(), size_t(3));
}

void ConvertTest::failuresComeInRowOrderWithAnyNumberOfJobs_data()
{
    QTest::addColumn<unsigned>("jobs");
    QTest::newRow("one job") << 1u;
    QTest::newRow("three jobs") << 3u;
}

// Lets the first row end last and still expects the messages, the outputs and the log in list
// order, the same for one job and for three.
void ConvertTest::failuresComeInRowOrderWithAnyNumberOfJobs()
{
    QFETCH(unsigned, jobs);
    HeldEncoder encoder({{"b.wav", "failure of b"}, {"d.wav", "failure of d"}});
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
        WriteSource(session / "rec", {name, kMono.format, kMono.frames});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, {});
    // With one job a.wav cannot wait for the others, because they start only after it has ended.
    // It is then released at once like the rest.
    for (const char* name : {"b.wav", "c.wav", "d.wav"})
        encoder.Release(name);
    // With several jobs the first row ends last.
    if (jobs > 1)
        encoder.ReleaseAfter("a.wav", {"b.wav", "c.wav", "d.wav"});
    else
        encoder.Release("a.wav");
    // The releases were made beforehand and are remembered, so no row depends on when the batch
    // starts.
    session.dlg().SetBatchEncoder(encoder.Function(), jobs);

    ConvertRun run(session);
    QVERIFY(run.Press());

    // Reduced to text, status and whole rows for a single comparison. The second message expects
    // 3, for a.wav, the failed b.wav and c.wav.
    std::vector<std::tuple<std::string, QString, int>> seen;
    for (const SeenMessage& message : run.messages)
        seen.emplace_back(message.record.text, message.status, message.progress);
    QCOMPARE(seen, (std::vector<std::tuple<std::string, QString, int>>{
                       {"failure of b", QStringLiteral("b.wav -> b.ogg"), 1},
                       {"failure of d", QStringLiteral("d.wav -> d.ogg"), 3}}));
    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs,
             (std::vector<std::string>{PathText(session / "rec/a.ogg"), PathText(session / "rec/c.ogg")}));
    QCOMPARE(run.result->log, PathText(session / "rec/b.wav") + "を変換できませんでした\r\n" +
                                  PathText(session / "rec/d.wav") + "を変換できませんでした\r\n");
}

void ConvertTest::stopEndsTheBatch_data()
{
    QTest::addColumn<QString>("way");
    // The words are matched in stopEndsTheBatch, where one that is not named there closes the
    // dialog.
    QTest::newRow("the stop button") << "button";
    QTest::newRow("the 終了 button") << "quit";
    QTest::newRow("Esc in the list") << "escape";
    QTest::newRow("the close box") << "close";
}

// Stops a real encode inside its second row and checks that finished output is kept, unfinished
// output is removed and the dialog stays open.
void ConvertTest::stopEndsTheBatch()
{
    QFETCH(QString, way);
    MainDlgSession session;
    const fs::path rec = session / "rec";
    fs::create_directories(rec);
    WriteSource(rec, {"short.wav", kStereo.format, kStereo.frames});
    // Long enough to be still encoding when the short one is done.
    WriteSource(rec, {"long.wav", kStereo.format, 44100 * 120});
    QVERIFY(session.DropOnList({"rec/short.wav", "rec/long.wav"}));
    SetOutputFolder(session, false, {});
    // The real encoder is wrapped only because it takes the progress as a pointer.
    session.dlg().SetBatchEncoder(
        [](const std::string& inputPath, const std::string& outputPath, float quality, MessageBoxService& messages,
           std::stop_token stop, EncodeProgress& progress) {
            return EncodeFile(inputPath, outputPath, quality, messages, stop, &progress);
        },
        2);

    ConvertRun run(session);
    // Waits for a whole row on the bar and four entries in the folder: two sources, short.ogg and
    // the file being written for long.wav. A stop before that would not land in the long row.
    run.Click();
    // The short row is reported and the long one's output is being written.
    QVERIFY(QTest::qWaitFor([&] { return run.Progress().value() >= run.Units(1) && EntryNames(rec).size() == 4; },
                            kBatchTimeoutMs));
    if (way == QLatin1String("button"))
        run.Click();
    else if (way == QLatin1String("quit"))
        QTest::mouseClick(session.dlg().GetDlgItem(IDCANCEL), Qt::LeftButton);
    else if (way == QLatin1String("escape"))
        QTest::keyClick(&session.List(), Qt::Key_Escape);
    else
        session.dlg().close();
    QVERIFY(run.WaitForEnd());

    QCOMPARE(run.Status(), QStringLiteral("中止しました"));
    QCOMPARE(run.ButtonText(), QStringLiteral("変換"));
    // Where it was: inside the long row.
    QCOMPARE(run.Progress().value() / run.Units(1), 1);
    QVERIFY(!run.result.has_value());
    QVERIFY(session.dlg().isVisible());
    // The fourth entry is gone, so the stopped encode took its unfinished file away.
    QCOMPARE(EntryNames(rec), (std::vector<std::string>{"long.wav", "short.ogg", "short.wav"}));
    const std::optional<DecodedOgg> decoded = DecodeOggFile(PathText(rec / "short.ogg"));
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->frames(), int64_t(kStereo.frames));

    // Closed afterwards, the dialog ends and saves as usual.
    QVERIFY(!fs::exists(session.settingsPath()));
    session.dlg().close();
    QVERIFY(!session.dlg().isVisible());
    QVERIFY(fs::exists(session.settingsPath()));
}

// Asks for the stop from within a message box and checks that it takes effect only after the box
// has closed.
void ConvertTest::stopAskedDuringAMessageCountsOnceItCloses()
{
    HeldEncoder encoder(std::map<std::string, std::string>{{"a.wav", "failure of a"}});
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const char* name : {"a.wav", "b.wav"})
        WriteSource(session / "rec", {name, kMono.format, kMono.frames});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, {});
    // b.wav stays held, so its row can end only through the stop.
    encoder.Release("a.wav");
    session.dlg().SetBatchEncoder(encoder.Function(), 2);
    ConvertRun run(session);
    QString statusWhileOpen;
    // Runs while the message is up. Events are processed after the click, so a stop that acted too
    // early would already show in the status.
    run.onMessage = [&] {
        run.Click();
        QCoreApplication::processEvents();
        statusWhileOpen = run.Status();
    };

    QVERIFY(run.Press());

    QCOMPARE(statusWhileOpen, QStringLiteral("a.wav -> a.ogg"));
    // Just the one failure was shown, and the stop came before the failed row took its step, so
    // the bar has not reached a whole row.
    QCOMPARE(run.messages.size(), size_t(1));
    QCOMPARE(run.Status(), QStringLiteral("中止しました"));
    QCOMPARE(run.Progress().value() / run.Units(1), 0);
    QVERIFY(!run.result.has_value());
}

} // namespace tarnwick

// Supplies main with a QApplication, which the widgets need. The generated file is included below
// because the test class is declared in a source file and not in a header.
QTEST_MAIN(tarnwick::ConvertTest)
#include "convert_test.moc"
