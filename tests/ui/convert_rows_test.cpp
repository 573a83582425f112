/*
 * Checks how the main dialog carries a batch through its rows: the event loop keeps turning while
 * a row is encoded, and failures are reported in row order whatever the number of jobs. A
 * HeldEncoder decides when each row may end, so the dialog can be examined at known moments. Each
 * test drops a folder of short sources on the list, hands the encoder to the dialog through
 * SetBatchWork and only then presses the button through a ConvertRun, which gathers the messages
 * and the result to compare.
 */
#include "res/main_dlg_controls.h"
#include "tests/ui/convert_run.h"
#include "tests/ui/held_encoder.h"

#include <QFileDialog>
#include <QProgressBar>
#include <QSlider>
#include <QtTest>

#include <algorithm>
#include <tuple>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// Presses Ctrl+O and Ctrl+Shift+O on the slider of the active dialog; a
// chooser they open is closed at once.
bool AddShortcutsOpenAChooser(MainDlgSession& session)
{
    // Shortcuts are matched only in the active window, so a false result means little before
    // activation. A timeout just warns, and the keys are sent all the same.
    session.dlg().activateWindow();
    if (!QTest::qWaitForWindowActive(&session.dlg()))
        qWarning("the main dialog never became active");
    bool opened = false;
    // A modal chooser would keep the key press from returning. The timer also fires inside the
    // chooser's own event loop, notes it and rejects it. Both shortcuts set the same flag, so true
    // means that at least one opened a chooser.
    QTimer chooserWatch;
    QObject::connect(&chooserWatch, &QTimer::timeout, [&opened] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            opened = true;
            chooser->reject();
        }
    });
    chooserWatch.start(0);
    QWidget* slider = session.dlg().GetDlgItem(MainDlgControl::kQualitySlider);
    slider->setFocus();
    QTest::keySequence(slider, QKeySequence(Qt::CTRL | Qt::Key_O));
    QTest::keySequence(slider, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O));
    QCoreApplication::processEvents();
    return opened;
}

} // namespace

class ConvertRowsTest : public QObject {
    Q_OBJECT
private slots:
    void eventLoopGoesOnWhileRowsAdvance();
    void failuresComeInRowOrderWithAnyNumberOfJobs_data();
    void failuresComeInRowOrderWithAnyNumberOfJobs();
};

void ConvertRowsTest::eventLoopGoesOnWhileRowsAdvance()
{
    // Outlives the dialog, whose batch may still be inside it when a check fails.
    HeldEncoder encoder;
    MainDlgSession session;
    fs::create_directories(session / "rec");
    const QStringList names {"a.wav", "b.wav", "c.wav"};
    // Source keeps only a pointer to the name. The temporary byte array lives until the end of the
    // call, which is as long as WriteSource needs it.
    for (const QString& name : names)
        WriteSource(session / "rec", {name.toUtf8().constData(), kMono.format, kMono.frames});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, {});
    session.dlg().SetBatchWork(WholeFileWork(encoder.Function()), 2);
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(1);

    // The add shortcuts open the chooser before the batch, not during it.
    QVERIFY(AddShortcutsOpenAChooser(session));
    ConvertRun run(session);
    std::vector<int> shown;
    // valueChanged comes only when the value really changes, so each entry in the record is a new
    // position of the bar.
    QObject::connect(&run.Progress(), &QProgressBar::valueChanged, [&](int value) { shown.push_back(value); });
    run.Click();
    QVERIFY(session.dlg().IsBatchRunning());
    QCOMPARE(run.ButtonText(), QStringLiteral("中止"));

    // The dialog takes no other input meanwhile.
    QVERIFY(!session.DropOnList({"rec/a.wav"}));
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kClearButton), Qt::LeftButton);
    QTest::keyClicks(session.dlg().GetDlgItem(MainDlgControl::kAddStringEdit), QStringLiteral("_x"));
    QTest::keyClick(session.Item<QSlider>(MainDlgControl::kQualitySlider), Qt::Key_End);
    QCOMPARE(session.ColumnTexts(0), names);
    QCOMPARE(session.dlg().GetDlgItemText(MainDlgControl::kAddStringEdit), QString());
    QCOMPARE(session.Item<QSlider>(MainDlgControl::kQualitySlider)->value(), 50);
    QVERIFY(!AddShortcutsOpenAChooser(session));

    // Rows must be shown in list order even though two jobs may hold two rows at once. For b.wav,
    // row 1, the bar has to stand at one and a half rows. After the release the check is "at
    // least", because the next row may already have added its own half.
    for (int row = 0; row < names.size(); ++row) {
        const QString name = names[row];
        QTRY_COMPARE(run.Status(), name + QStringLiteral(" -> ") + name.left(1) + QStringLiteral(".ogg"));
        // The bar moves inside the row being encoded.
        QTRY_COMPARE(run.Progress().value(), run.Units(row) + run.Units(1) / 2);
        // Timers fire while the row is still being encoded.
        const int ticksBefore = ticks;
        QVERIFY(QTest::qWaitFor([&] { return ticks > ticksBefore + 2; }, 5000));
        encoder.Release(name.toStdString());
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

void ConvertRowsTest::failuresComeInRowOrderWithAnyNumberOfJobs_data()
{
    QTest::addColumn<unsigned>("jobs");
    QTest::newRow("one job") << 1u;
    QTest::newRow("three jobs") << 3u;
}

void ConvertRowsTest::failuresComeInRowOrderWithAnyNumberOfJobs()
{
    QFETCH(unsigned, jobs);
    HeldEncoder encoder({{"b.wav", "failure of b"}, {"d.wav", "failure of d"}});
    MainDlgSession session;
    fs::create_directories(session / "rec");
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav"})
        WriteSource(session / "rec", {name, kMono.format, kMono.frames});
    QVERIFY(session.DropOnList({"rec"}));
    SetOutputFolder(session, false, {});
    // These three can end as soon as they start. With one job a.wav must be released directly as
    // well: the others cannot start before it ends, so waiting for them would hold up the batch.
    for (const char* name : {"b.wav", "c.wav", "d.wav"})
        encoder.Release(name);
    // With several jobs the first row ends last.
    if (jobs > 1)
        encoder.ReleaseAfter("a.wav", {"b.wav", "c.wav", "d.wav"});
    else
        encoder.Release("a.wav");
    session.dlg().SetBatchWork(WholeFileWork(encoder.Function()), jobs);

    ConvertRun run(session);
    QVERIFY(run.Press());

    // The last number counts the rows finished before the message. It is 1 for b.wav, after a.wav,
    // and 3 for d.wav, because the failed b.wav counts as a finished row too.
    std::vector<std::tuple<std::string, QString, int>> seen;
    for (const SeenMessage& message : run.messages)
        seen.emplace_back(message.record.text, message.status, message.progress);
    QCOMPARE(
        seen,
        (std::vector<std::tuple<std::string, QString, int>> {{"failure of b", QStringLiteral("b.wav -> b.ogg"), 1},
                                                             {"failure of d", QStringLiteral("d.wav -> d.ogg"), 3}}));
    // Failed rows do not keep the result dialog from opening. They are left out of the outputs and
    // get one log line each, with the encoder's message at its end.
    QVERIFY(run.result.has_value());
    QCOMPARE(run.result->outputs,
             (std::vector<std::string> {PathText(session / "rec/a.ogg"), PathText(session / "rec/c.ogg")}));
    QCOMPARE(run.result->log,
             PathText(session / "rec/b.wav") + "を変換できませんでした: failure of b\r\n"
                 + PathText(session / "rec/d.wav") + "を変換できませんでした: failure of d\r\n");
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::ConvertRowsTest)
#include "convert_rows_test.moc"
