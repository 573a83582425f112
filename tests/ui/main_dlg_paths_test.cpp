/*
 * Checks the ways a path can enter the main dialog, each test on a session with a temporary folder
 * of its own. Folders and WAV files are created there, then dropped or chosen through real widget
 * events, and the result is read back from the list's first column or the folder box. The data
 * functions supply the rows, so a new case is normally a new row. Drops that feed the list are
 * followed by a wait, as listing goes on after the drop returns.
 */
#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/main_dlg_session.h"
#include "tests/ui/modal_driver.h"
#include "ui/folder/folder_tree_dialog.h"

#include <QAbstractScrollArea>
#include <QtTest>

namespace tarnwick {

// Where paths come in: drops, the subfolder option and the folder browser.
class MainDlgPathsTest : public QObject {
    Q_OBJECT
private slots:
    void subfolderSearchFollowsCheckBox_data();
    void subfolderSearchFollowsCheckBox();
    void onlyListAndFolderBoxTakeDrops_data();
    void onlyListAndFolderBoxTakeDrops();
    void browseSetsFolderOrLeavesIt_data();
    void browseSetsFolderOrLeavesIt();
};

// Each click flips the starting state, so the names expected depend on the start plus the number
// of clicks: on with one click is off and finds only top.wav, on with two clicks is on again and
// finds deep.wav too.
void MainDlgPathsTest::subfolderSearchFollowsCheckBox_data()
{
    QTest::addColumn<int>("enableSubAtStart");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("names");
    const QStringList withSub {"deep.wav", "top.wav"};
    const QStringList withoutSub {"top.wav"};
    QTest::newRow("on at start") << 1 << 0 << withSub;
    QTest::newRow("off at start") << 0 << 0 << withoutSub;
    QTest::newRow("on, one click") << 1 << 1 << withoutSub;
    QTest::newRow("off, one click") << 0 << 1 << withSub;
    QTest::newRow("on, two clicks") << 1 << 2 << withSub;
}

void MainDlgPathsTest::subfolderSearchFollowsCheckBox()
{
    QFETCH(int, enableSubAtStart);
    QFETCH(int, clicks);
    QFETCH(QStringList, names);
    MainDlgSession session(kSectionLine + "EnableSub=" + std::to_string(enableSubAtStart) + "\r\n");
    std::filesystem::create_directories(session / "rec/sub");
    WriteFile(session / "rec/top.wav", CommonWav({}, {0, 0}));
    WriteFile(session / "rec/sub/deep.wav", CommonWav({}, {0, 0}));
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnableSubCheck), Qt::LeftButton);
    // The search option is read from the check box, so the clicks have to come before the drop.
    // Dropping the folder rec offers one file at its top and one in sub, which tells the two
    // states apart.
    QVERIFY(session.DropOnList({QStringLiteral("rec")}));
    QCOMPARE(session.ColumnTexts(0), names);
}

void MainDlgPathsTest::onlyListAndFolderBoxTakeDrops_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("takesDrops");
    QTest::newRow("file list") << MainDlgControl::kFileList << true;
    QTest::newRow("folder box") << MainDlgControl::kFolderEdit << true;
    // Id 0 stands for no control at all; the test then tries a point on the dialog itself.
    QTest::newRow("background") << 0 << false;
    QTest::newRow("slider") << MainDlgControl::kQualitySlider << false;
    QTest::newRow("append box") << MainDlgControl::kAddStringEdit << false;
    QTest::newRow("status text") << MainDlgControl::kStatusText << false;
    QTest::newRow("quality text") << MainDlgControl::kQualityText << false;
}

void MainDlgPathsTest::onlyListAndFolderBoxTakeDrops()
{
    QFETCH(int, id);
    QFETCH(bool, takesDrops);
    MainDlgSession session;
    CMainDlg& dlg = session.dlg();
    WriteFile(session / "take.wav", CommonWav({}, {0, 0}));
    QWidget* control = id == 0 ? nullptr : dlg.GetDlgItem(id);
    // The background: the dialog's top left corner, outside every frame.
    const QPoint pos = control ? control->geometry().center() : QPoint(2, 2);
    QWidget* target = DropTargetAt(dlg, pos);
    QCOMPARE(target != nullptr, takesDrops);
    // Over a list, Qt hands a drag to the list's viewport.
    if (auto* list = qobject_cast<QAbstractScrollArea*>(control))
        QCOMPARE(target, list->viewport());
    if (!takesDrops) {
        // With no target at that point, a drop sent to the dialog itself must be refused and leave
        // the list empty.
        QVERIFY(!Drop(dlg, {session.UrlOf(QStringLiteral("take.wav"))}));
        QCOMPARE(session.ColumnTexts(0), QStringList());
        return;
    }
    QVERIFY(Drop(*target, {session.UrlOf(QStringLiteral("take.wav"))}));
    // A drop on the folder box starts no listing that is checked here; the wait then simply finds
    // the list idle.
    QVERIFY(session.WaitForList());
    if (id == MainDlgControl::kFileList)
        QCOMPARE(session.ColumnTexts(0), QStringList {"take.wav"});
    else
        QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit),
                 QString::fromStdString(session.dir().path().string() + "/"));
}

void MainDlgPathsTest::browseSetsFolderOrLeavesIt_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("cancelled") << false;
}

void MainDlgPathsTest::browseSetsFolderOrLeavesIt()
{
    QFETCH(bool, choose);
    MainDlgSession session;
    std::filesystem::create_directories(session / "music/out");
    const QString start = QString::fromStdString((session / "music").string());
    const QString chosen = QString::fromStdString((session / "music/out").string());
    session.dlg().SetDlgItemText(MainDlgControl::kFolderEdit, start);
    // Set up before the click, since the click opens a modal dialog and would not return until
    // something closes it.
    WhenModal<FolderTreeDialog>([&](FolderTreeDialog& browse) {
        QCOMPARE(browse.windowTitle(), QStringLiteral("出力先フォルダ"));
        // The folder is selected in both rows, so the cancelled one shows that a selection alone
        // changes nothing.
        QVERIFY(browse.SelectFolder(chosen));
        Press(browse, choose ? "okButton" : "cancelButton");
    });
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kBrowseButton), Qt::LeftButton);
    // An accepted folder gains a closing slash, while a cancelled dialog leaves the start text
    // exactly as it was, without one.
    QCOMPARE(session.dlg().GetDlgItemText(MainDlgControl::kFolderEdit), choose ? chosen + QLatin1Char('/') : start);
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MainDlgPathsTest)
#include "main_dlg_paths_test.moc"
