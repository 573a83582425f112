/*
 * Qt Test cases for the places where the program meets the desktop: paths on the command line, the
 * file and folder chooser, the call for attention when a batch ends, and opening an output's
 * folder. Each case is a pair: the function ending in _data fills a table, and its namesake runs
 * once per row and fetches the columns by name. The first three cases work on a MainDlgSession
 * whose folder holds the same small tree of sources, and read back the list or the recorded
 * requests. The last one needs only a result dialog and a handler that keeps URLs instead of
 * opening them.
 */
#include "res/main_dlg_controls.h"
#include "res/result_dialog_controls.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/main_dlg_session.h"
#include "tests/ui/modal_driver.h"
#include "ui/app/command_line_paths.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/result_dialog/result_dialog.h"
#include "winsys/attention.h"
#include "winsys/list_box.h"
#include "winsys/message_box.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QtTest>

#include <unistd.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// x.WAV, y.wav, z.txt and the folder rec with a.wav, c.WAV and sub/b.wav.
void WriteSources(const MainDlgSession& session)
{
    // z.txt gets the same WAV bytes as the others, so a list without it shows that the name
    // decides and not the content.
    for (const char* name : {"x.WAV", "y.wav", "z.txt", "rec/a.wav", "rec/c.WAV", "rec/sub/b.wav"}) {
        fs::create_directories((session / name).parent_path());
        WriteFile(session / name, CommonWav({}, std::vector<int16_t>(2, 0)));
    }
}

void Activate(QWidget& window)
{
    window.show();
    window.activateWindow();
    // Activation is asynchronous. Keys sent or a batch started before it is done would meet a
    // window that is not yet in front.
    QVERIFY(QTest::qWaitForWindowActive(&window));
}

// Takes the URLs that QDesktopServices would hand to the desktop.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    // The handler is registered for the whole process and is called by the name "open" through the
    // meta-object, so open() must stay a slot under that name. The destructor gives file URLs back
    // to the desktop.
    UrlRecorder() { QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open"); }
    ~UrlRecorder() override { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }

    QList<QUrl> urls;

public slots:
    void open(const QUrl& url) { urls << url; }
};

} // namespace

class DesktopTest : public QObject {
    Q_OBJECT
private slots:
    void startPathsFillTheListAsADropWould_data();
    void startPathsFillTheListAsADropWould();
    void chooserAddsAsADropWould_data();
    void chooserAddsAsADropWould();
    void batchEndAsksForAttentionOnlyFromBehind_data();
    void batchEndAsksForAttentionOnlyFromBehind();
    void resultListOpensTheOutputsFolder_data();
    void resultListOpensTheOutputsFolder();
};

void DesktopTest::startPathsFillTheListAsADropWould_data()
{
    QTest::addColumn<int>("enableSub");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("names");
    // What standard error is told, one line per path left out.
    QTest::addColumn<QString>("problems");
    // The detail of the one box that tells them in the window ({dir}: the
    // folder the program starts in), or nothing when there is no box.
    QTest::addColumn<QString>("shown");
    // The list follows the order of the arguments: rec is replaced in place by a.wav and c.WAV,
    // its sub/b.wav stays out because EnableSub is 0, and z.txt is dropped without a message.
    QTest::newRow("files and a folder, saved without subfolders")
        << 0 << QStringList {"y.wav", "rec", "z.txt", "x.WAV"} << QStringList {"y.wav", "a.wav", "c.WAV", "x.WAV"}
        << QString() << QString();
    // Files of a subfolder come before those of the folder itself, so sub/b.wav leads.
    QTest::newRow("folder, saved with subfolders")
        << 1 << QStringList {"rec/"} << QStringList {"b.wav", "a.wav", "c.WAV"} << QString() << QString();
    // The empty argument is passed over silently. The two bad ones give a line each on standard
    // error but share one box. y.wav/x.wav uses a file as a folder, which is why its reason
    // differs from that of gone.wav.
    QTest::newRow("empty and missing arguments")
        << 1 << QStringList {"", "gone.wav", "y.wav", "y.wav/x.wav"} << QStringList {"y.wav"}
        << "Tarnwick: gone.wav: No such file or directory\nTarnwick: y.wav/x.wav: Not a directory\n"
        << "{dir}/gone.wav\nそのようなファイルやディレクトリはありません\n{dir}/y.wav/"
           "x.wav\nディレクトリではありません";
    // The first "--" only ends the options. The second one comes after it and so counts as a file
    // name, which is reported as missing.
    QTest::newRow("options ended") << 1 << QStringList {"--", "y.wav", "--"} << QStringList {"y.wav"}
                                   << "Tarnwick: --: No such file or directory\n"
                                   << "{dir}/--\nそのようなファイルやディレクトリはありません";
}

// Relative arguments name files of the folder the program starts in.
void DesktopTest::startPathsFillTheListAsADropWould()
{
    QFETCH(int, enableSub);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, names);
    QFETCH(QString, problems);
    QFETCH(QString, shown);
    MainDlgSession session(kSectionLine + "EnableSub=" + std::to_string(enableSub) + "\r\n");
    std::vector<MessageRecord> boxes;
    const ScopedMessageInterceptor interceptor([&](const MessageRecord& record) { boxes.push_back(record); });
    WriteSources(session);
    std::vector<std::string> argv {"Tarnwick"};
    for (const QString& argument : arguments)
        argv.push_back(argument.toStdString());
    // Pointers are taken only once argv is complete: a later push_back could move the strings and
    // leave earlier pointers dangling.
    std::vector<const char*> pointers;
    for (const std::string& argument : argv)
        pointers.push_back(argument.c_str());

    // The current folder belongs to the whole process, so it is changed just for the call that
    // reads the arguments. The paths must be absolute by the time it is restored, which the end of
    // the test checks.
    const fs::path startFolder = fs::current_path();
    fs::current_path(session.dir().path());
    const std::vector<CommandLinePath> startPaths = CommandLinePaths(int(pointers.size()), pointers.data());
    fs::current_path(startFolder);
    const std::vector<std::string> paths = PathsOf(startPaths);
    std::ostringstream reported;
    // One call serves both channels: it writes the lines for standard error into reported, and
    // what it returns goes to the window for the box. The boxes and the list are read only after
    // WaitForList.
    session.dlg().AddStartPaths(paths, ReportUnreadableCommandLinePaths(startPaths, reported));
    QVERIFY(session.WaitForList());

    QCOMPARE(QString::fromStdString(reported.str()), problems);
    if (shown.isEmpty()) {
        QVERIFY(boxes.empty());
    } else {
        QCOMPARE(boxes.size(), size_t(1));
        QCOMPARE(boxes.front().text, std::string("入力ファイルが開けません"));
        QCOMPARE(QString::fromStdString(boxes.front().detail),
                 shown.replace("{dir}", QString::fromStdString(session.dir().path().string())));
        QCOMPARE(boxes.front().owner, &session.dlg());
    }
    QCOMPARE(session.ColumnTexts(kColumnName), names);
    for (const std::string& path : paths)
        QVERIFY2(fs::path(path).is_absolute(), path.c_str());
    // With start position 0, rfind can match only at the beginning, so this is a prefix test.
    // Every data row expects at least one name, so front() has a row to return here.
    QCOMPARE(session.List().Rows().front().Folder().rfind(session.dir().path().string() + "/", 0), size_t(0));
}

void DesktopTest::chooserAddsAsADropWould_data()
{
    QTest::addColumn<int>("focus");
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QStringList>("names");
    const QKeySequence addFiles(Qt::CTRL | Qt::Key_O);
    const QKeySequence addFolder(Qt::CTRL | Qt::SHIFT | Qt::Key_O);
    QTest::newRow("Ctrl+O in the list, a WAV file")
        << MainDlgControl::kFileList << addFiles << "x.WAV" << QStringList {"x.WAV"};
    QTest::newRow("Ctrl+O in the list, not a WAV file")
        << MainDlgControl::kFileList << addFiles << "z.txt" << QStringList {};
    // The next two rows start from controls other than the list, to show that the shortcuts work
    // across the dialog.
    QTest::newRow("Ctrl+O on the slider")
        << MainDlgControl::kQualitySlider << addFiles << "y.wav" << QStringList {"y.wav"};
    QTest::newRow("Ctrl+Shift+O in the append box, a folder")
        << MainDlgControl::kAddStringEdit << addFolder << "rec" << QStringList {"b.wav", "a.wav", "c.WAV"};
    // An empty key sequence makes the test trigger the folder entry of the menu instead.
    QTest::newRow("menu, a folder") << MainDlgControl::kFileList << QKeySequence() << "rec"
                                    << QStringList {"b.wav", "a.wav", "c.WAV"};
}

void DesktopTest::chooserAddsAsADropWould()
{
    QFETCH(int, focus);
    QFETCH(QKeySequence, keys);
    QFETCH(QString, chosen);
    QFETCH(QStringList, names);
    MainDlgSession session;
    WriteSources(session);
    CFileListCtrl& list = session.List();
    // Under this policy Qt builds the context menu from the widget's own actions, so the menu can
    // be checked without opening it. The order counts, as menu[1] is triggered below.
    QCOMPARE(list.contextMenuPolicy(), Qt::ActionsContextMenu);
    const QList<QAction*> menu = list.actions();
    QCOMPARE(menu.size(), 2);
    QCOMPARE(menu[0]->text(), QStringLiteral("ファイルを追加"));
    QCOMPARE(menu[1]->text(), QStringLiteral("フォルダを追加"));

    Activate(session.dlg());
    const QString start = QString::fromStdString(session.dir().path().string());
    // Set up before anything opens the chooser. The kind of chooser is checked too: a folder must
    // be asked for in Directory mode, files in ExistingFiles mode.
    WhenModal<QFileDialog>([start, chosen](QFileDialog& chooser) {
        QCOMPARE(chooser.fileMode(),
                 chosen.endsWith(QLatin1String("rec")) ? QFileDialog::Directory : QFileDialog::ExistingFiles);
        chooser.setDirectory(start);
        chooser.selectFile(chosen);
        // accept() is protected in QFileDialog but public in QDialog. Being virtual, it still runs
        // the file dialog's own version through the base reference.
        static_cast<QDialog&>(chooser).accept();
    });
    if (keys.isEmpty()) {
        menu[1]->trigger();
    } else {
        QWidget* control = session.dlg().GetDlgItem(focus);
        control->setFocus();
        QTest::keySequence(control, keys);
    }
    QVERIFY(session.WaitForList());
    QCOMPARE(session.ColumnTexts(kColumnName), names);
}

void DesktopTest::batchEndAsksForAttentionOnlyFromBehind_data()
{
    QTest::addColumn<bool>("inFront");
    QTest::newRow("window in front") << true;
    QTest::newRow("another window in front") << false;
}

void DesktopTest::batchEndAsksForAttentionOnlyFromBehind()
{
    QFETCH(bool, inFront);
    MainDlgSession session;
    WriteSources(session);
    QVERIFY(session.DropOnList({"y.wav"}));
    // Outputs beside their inputs.
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
    QWidget other;
    // With inFront false the unrelated window takes the activation and the dialog stays behind;
    // otherwise that window is never shown.
    Activate(inFront ? static_cast<QWidget&>(session.dlg()) : other);

    const ScopedAttentionRecorder attention;
    QTimer resultCloser;
    // The result dialog is modal and would wait for a user. Timers still fire in its event loop,
    // so a tick every 10 ms closes it once it is the active modal widget; before that the cast
    // gives null and the tick does nothing.
    connect(&resultCloser, &QTimer::timeout, [] {
        if (auto* results = qobject_cast<CResultDlg*>(QApplication::activeModalWidget()))
            results->reject();
    });
    resultCloser.start(10);
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
    QTRY_COMPARE(session.dlg().GetDlgItemText(MainDlgControl::kStatusText), QStringLiteral("完了"));

    const std::vector<QPointer<QWidget>>& requests = attention.Requests();
    QCOMPARE(requests.size(), size_t(inFront ? 0 : 1));
    if (!inFront)
        QCOMPARE(requests.front().data(), &session.dlg());
}

void DesktopTest::resultListOpensTheOutputsFolder_data()
{
    // Both columns are bytes rather than QString, since a conversion to QString would lose the
    // invalid UTF-8 of one row. The expected URL names the folder, without take1.ogg.
    QTest::addColumn<QByteArray>("output");
    QTest::addColumn<QByteArray>("folderUrl");
    QTest::newRow("plain path") << QByteArray("/music/out/take1.ogg") << QByteArray("file:///music/out");
    QTest::newRow("spaces and percent") << QByteArray("/music/my 100%/take1.ogg")
                                        << QByteArray("file:///music/my%20100%25");
    // The file manager must get the very bytes of a name that is not UTF-8.
    QTest::newRow("name not valid UTF-8")
        << QByteArray("/music/\xff\xfe/take1.ogg") << QByteArray("file:///music/%FF%FE");
    // A relative output is resolved against the current folder. Slashes are exempt from the
    // encoding, so the separators survive.
    QTest::newRow("relative path") << QByteArray(
        "out/take1.ogg") << QByteArray("file://" + QUrl::toPercentEncoding(QDir::currentPath(), "/") + "/out");
}

void DesktopTest::resultListOpensTheOutputsFolder()
{
    QFETCH(QByteArray, output);
    QFETCH(QByteArray, folderUrl);
    CResultDlg results;
    // The outputs are set before Create(), and row 0 is there after it. The test creates none of
    // these files.
    results.m_outputs = {output.toStdString()};
    results.Create();
    auto* list = results.DlgItem<CListBox>(ResultDlgControl::kOutputList);
    QCOMPARE(list->contextMenuPolicy(), Qt::ActionsContextMenu);
    QCOMPARE(list->actions().size(), 1);
    QAction& openFolder = *list->actions().front();
    QCOMPARE(openFolder.text(), QStringLiteral("フォルダを開く"));

    const UrlRecorder desktop;
    // With no current row the action is disabled, and trigger() on a disabled action does nothing,
    // so the row must be chosen first.
    QVERIFY(!openFolder.isEnabled());
    list->setCurrentRow(0);
    QVERIFY(openFolder.isEnabled());
    openFolder.trigger();
    QCOMPARE(desktop.urls.size(), 1);
    QCOMPARE(desktop.urls.front().toEncoded(), folderUrl);
}

} // namespace tarnwick

// The macro stands outside the namespace and so needs the qualified name. The moc output is
// included last because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(tarnwick::DesktopTest)
#include "desktop_test.moc"
