/*
 * Checks the words a user meets when the program runs in English: captions, frames, labels,
 * columns, tool tips, accessible names, messages and the log. initTestCase sets the program
 * language once, ahead of the two tests that depend on it. The first reads the main dialog and its
 * folder browser. The second converts one good and one unsupported file, lets a timer copy the
 * contents of the modal result dialog into a SeenResults, and compares them after that dialog is
 * closed.
 */
#include "i18n/program_text.h"
#include "res/main_dlg_controls.h"
#include "res/result_dialog_controls.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/main_dlg_session.h"
#include "tests/ui/modal_driver.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/folder/folder_tree_dialog.h"
#include "ui/result_dialog/result_dialog.h"
#include "winsys/list_box.h"
#include "winsys/message_box.h"

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include <optional>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

using IdTexts = QList<std::pair<int, QString>>;

// In name order: the frames are stacked behind the other controls.
QStringList GroupTitles(const QWidget& dialog)
{
    QStringList titles;
    // Only direct children count, so a frame nested inside another control would not appear.
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>(Qt::FindDirectChildrenOnly))
        titles << box->title();
    titles.sort();
    return titles;
}

QStringList LabelTexts(const QWidget& dialog)
{
    QStringList texts;
    // Unlike the group titles these are not sorted, so expected lists must follow the order of the
    // child widgets. Labels without text at the time of the call are left out.
    for (const QLabel* label : dialog.findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (!label->text().isEmpty())
            texts << label->text();
    }
    return texts;
}

QStringList ActionTexts(const QWidget& control)
{
    QStringList texts;
    for (const QAction* action : control.actions())
        texts << action->text();
    return texts;
}

QString AccessibleName(const CDialog& dialog, int id)
{
    // Asks the accessibility interface, as a screen reader would, instead of the widget's
    // property, so a name that Qt derives by itself counts as well.
    return QAccessible::queryAccessibleInterface(dialog.GetDlgItem(id))->text(QAccessible::Name);
}

// What the result dialog showed, and the message its play button gave with
// nothing chosen.
struct SeenResults {
    QString title;
    IdTexts texts;
    QStringList groups;
    QStringList labels;
    QStringList menu;
    QStringList accessibleNames;
    QString log;
    // Holds only what the play button caused, not the warnings of the batch before it.
    QStringList messages;
};

} // namespace

class EnglishTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void mainDialogIsInEnglish();
    void batchAndResultsAreInEnglish();
};

// The test runs under an American English locale; the program reads it as
// it does at start.
void EnglishTest::initTestCase()
{
    // Under another locale the run stops here: when initTestCase fails, Qt Test skips the test
    // functions, which would otherwise fail text by text.
    QCOMPARE(QLocale::system().language(), QLocale::English);
    SetProgramLanguage(QLocale::system());
}

void EnglishTest::mainDialogIsInEnglish()
{
    MainDlgSession session;
    CMainDlg& dlg = session.dlg();
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tarnwick Ver.1.00"));
    // Control ids are unique only within a dialog: 1001 and 1003 are the output folder and browse
    // controls here, but repeat and play in the result dialog.
    const IdTexts texts {{2, "Exit"},
                         {1001, "Output folder"},
                         {1003, "Browse..."},
                         {1004, "Search subfolders too"},
                         {1006, "Delete"},
                         {1007, "Clear"},
                         {1011, "Convert"},
                         {1015, "Keep tags and loop points"},
                         {1016, "Keep the folder tree"},
                         {1017, "Skip existing outputs"}};
    for (const auto& [id, text] : texts)
        QCOMPARE(dlg.GetDlgItemText(id), text);
    QCOMPARE(GroupTitles(dlg), (QStringList {"Destination", "File list", "Options", "Output settings"}));
    QCOMPARE(LabelTexts(dlg),
             (QStringList {"Append", "Drop files here.\nDrop a folder to list the files in it.", "Quality"}));

    const CFileListCtrl& list = session.List();
    QStringList columns;
    for (int column = 0; column < list.header()->count(); ++column)
        columns << list.model()->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(columns, (QStringList {"File name", "Hz", "Bit", "Ch", "Size", "Path"}));
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kQualityText), QStringLiteral("0.40 (128 kbps)"));
    QCOMPARE(session.List().toolTip(),
             QStringLiteral("The WAV files to convert. Add them by dropping files or folders here, with Ctrl+O "
                            "(Ctrl+Shift+O for a folder), or by starting Tarnwick PATH..."));
    // Only the end of the tip is compared. Its example shows the appended text going before the
    // extension, with .wav turned into .ogg.
    QVERIFY(
        dlg.GetDlgItem(MainDlgControl::kAddStringEdit)->toolTip().endsWith(QStringLiteral("take1.wav → take1_v1.ogg")));
    QCOMPARE(ActionTexts(list), (QStringList {"Add files", "Add folder"}));

    // These controls show values rather than captions, so their names must come from elsewhere:
    // the quality text reads "0.40 (128 kbps)" but is announced as "Quality".
    const IdTexts names {{MainDlgControl::kAddStringEdit, "Append"},
                         {MainDlgControl::kFolderEdit, "Destination"},
                         {MainDlgControl::kFileList, "File list"},
                         {MainDlgControl::kQualityText, "Quality"},
                         {MainDlgControl::kQualitySlider, "Quality"}};
    for (const auto& [id, name] : names)
        QCOMPARE(AccessibleName(dlg, id), name);

    // Stays empty if no folder dialog opens, and an empty optional equals no pair, so the compare
    // below also proves that the dialog appeared. Nothing waits after the click, so the dialog
    // must have been read by the time mouseClick returns.
    std::optional<std::pair<QString, QString>> browse;
    WhenModal<FolderTreeDialog>([&browse](FolderTreeDialog& dialog) {
        browse = {dialog.windowTitle(), dialog.findChild<QPushButton*>(QStringLiteral("cancelButton"))->text()};
    });
    QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kBrowseButton), Qt::LeftButton);
    QCOMPARE(browse, (std::pair<QString, QString> {"Output folder", "Cancel"}));
}

void EnglishTest::batchAndResultsAreInEnglish()
{
    MainDlgSession session;
    WriteFile(session / "take1.wav", CommonWav({}, std::vector<int16_t>(64, 0)));
    // Differs from take1.wav only in the stated sample size, so the batch has one file to convert
    // and one to refuse.
    WriteFile(session / "bad.wav", CommonWav({.bitsPerSample = 8}, std::vector<int16_t>(64, 0)));
    QVERIFY(session.DropOnList({"take1.wav", "bad.wav"}));
    // Outputs beside their inputs.
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
    std::vector<MessageRecord> messages;
    // Declared after messages, which it refers to, so that it is destroyed first.
    const ScopedMessageInterceptor interceptor(
        [&messages](const MessageRecord& record) { messages.push_back(record); });

    std::optional<SeenResults> seen;
    QTimer resultWatch;
    connect(&resultWatch, &QTimer::timeout, [&seen, &messages] {
        auto* results = qobject_cast<CResultDlg*>(QApplication::activeModalWidget());
        // The timer runs from before the batch, so early ticks find no result dialog and leave the
        // work to a later one.
        if (results == nullptr)
            return;
        using namespace ResultDlgControl;
        SeenResults shown;
        shown.title = results->windowTitle();
        for (const int id : {2, kPlayButton, kLoopCheck, kStopButton})
            shown.texts << std::pair {id, results->GetDlgItemText(id)};
        shown.groups = GroupTitles(*results);
        shown.labels = LabelTexts(*results);
        shown.menu = ActionTexts(*results->GetDlgItem(kOutputList));
        shown.accessibleNames = {AccessibleName(*results, kOutputList), AccessibleName(*results, kLogEdit)};
        shown.log = results->GetDlgItemText(kLogEdit);
        // Remembers where the play button's messages begin. With the one warning for bad.wav
        // already stored, before is 1 and only messages[1] onwards is copied.
        const size_t before = messages.size();
        QTest::mouseClick(results->GetDlgItem(kPlayButton), Qt::LeftButton);
        for (size_t i = before; i < messages.size(); ++i)
            shown.messages << QString::fromStdString(messages[i].text);
        // Set only when the copy is complete, because the test goes on as soon as seen has a
        // value. Rejecting the dialog then lets the batch's caller continue.
        seen = shown;
        results->reject();
    });
    resultWatch.start(10);
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
    QTRY_VERIFY(seen.has_value());

    QVERIFY(!messages.empty());
    // The first message comes from the batch, since the play button is clicked only after the
    // result dialog has opened.
    QCOMPARE(messages.front().caption, std::string("Warning"));
    QCOMPARE(messages.front().text, std::string("Only 16-bit data is supported"));
    QCOMPARE(messages.front().detail, (session / "bad.wav").string() + "\nThe samples have 8 bits");
    QCOMPARE(seen->title, QStringLiteral("Results"));
    // The pairs stand in the order in which the timer read the controls, not in the order of the
    // ids.
    QCOMPARE(seen->texts, (IdTexts {{2, "OK"}, {1003, "Play"}, {1001, "Repeat"}, {1014, "Stop"}}));
    QCOMPARE(seen->groups, (QStringList {"Log", "Output files"}));
    QCOMPARE(seen->labels, QStringList {"* Double-click to play"});
    QCOMPARE(seen->menu, QStringList {"Open folder"});
    QCOMPARE(seen->accessibleNames, (QStringList {"Output files", "Log"}));
    // The log joins the path, text and detail of the warning in one line. take1.wav adds nothing
    // to it.
    QCOMPARE(
        seen->log,
        QString::fromStdString((session / "bad.wav").string()
                               + " could not be converted: Only 16-bit data is supported: The samples have 8 bits\n"));
    QCOMPARE(seen->messages, QStringList {"Nothing is selected"});
}

} // namespace tarnwick

// Generates main() with a QApplication, which the widgets need, and runs the private slots of the
// class.
QTEST_MAIN(tarnwick::EnglishTest)
#include "english_test.moc"
