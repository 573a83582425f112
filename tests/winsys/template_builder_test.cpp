/*
 * Checks what a dialog template turns into: widgets with their kind, number, text, pixel place,
 * tab order and accessible name, along with the rounding, font and resources behind them. Size and
 * placement tests call BuildDialogControls on a plain QDialog, while those that need the finished
 * dialog go through CDialog and Create. The expected pixels hold just for the font that
 * dialogFontAndWindow pins down, so when many rows fail together, look at that test first.
 */
#include "res/icons.h"
#include "res/main_dlg_controls.h"
#include "res/strings.h"
#include "winsys/control_id.h"
#include "winsys/control_text.h"
#include "winsys/dialog.h"
#include "winsys/dialog_units.h"
#include "winsys/list_box.h"
#include "winsys/resource_icon.h"
#include "winsys/template_builder.h"

#include <QAccessible>
#include <QFontInfo>
#include <QPushButton>
#include <QtTest>

namespace tarnwick {

class TemplateBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void dialogSize_data();
    void dialogSize();
    void controlsInPixels_data();
    void controlsInPixels();
    void tabOrderIsTemplateOrder_data();
    void tabOrderIsTemplateOrder();
    void accessibleNamesAreTheLabels_data();
    void accessibleNamesAreTheLabels();
    void mulDivRoundsLikeWindows_data();
    void mulDivRoundsLikeWindows();
    void dialogFontAndWindow();
    void sortedListBoxIgnoresCase();
    void resourcesArePresent();
};

// The pixels below are those of the dialog font as it is set up here: IPA P
// Gothic at 9 pt, whose base units are 7 x 13 (dialogFontAndWindow).

void TemplateBuilderTest::dialogSize_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("controlCount");
    QTest::newRow("main 102") << kMainDialogId << QSize(635, 658) << 24;
    QTest::newRow("result 129") << kResultDialogId << QSize(480, 593) << 9;
}

void TemplateBuilderTest::dialogSize()
{
    QFETCH(int, dialogId);
    QFETCH(QSize, size);
    QFETCH(int, controlCount);
    QDialog dialog;
    const std::vector<QWidget*> controls = BuildDialogControls(dialog, *FindDialogTemplate(dialogId));
    // Size, minimum and maximum are all the same, which leaves the user nothing to resize.
    QCOMPARE(dialog.size(), size);
    QCOMPARE(dialog.minimumSize(), size);
    QCOMPARE(dialog.maximumSize(), size);
    QCOMPARE(int(controls.size()), controlCount);
    // The returned list must account for all direct children: a helper widget parented to the
    // dialog, or a control left out of the list, makes the two counts differ.
    QCOMPARE(dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), qsizetype(controlCount));
}

void TemplateBuilderTest::controlsInPixels_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("controlId");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QRect>("rect");
    // Shared by the two lambdas below: dialog() sets the number and restarts the count, control()
    // uses both and advances the position. The order of the calls is therefore itself the expected
    // template order, and a row put in between shifts those after it.
    int dialogId = 0;
    int position = 0;
    const auto control = [&](int id, const char* className, const char* text, QRect rect) {
        // A row's name takes the first line of the text alone, since the label about dropping
        // files has two.
        const QByteArray firstLine = QByteArray(text).split('\n').front();
        QTest::addRow("%d #%d %s %s", dialogId, position, className, firstLine.constData())
            << dialogId << position << id << QString::fromLatin1(className) << QString::fromUtf8(text) << rect;
        ++position;
    };
    const auto dialog = [&](int id) {
        dialogId = id;
        position = 0;
    };
    // Several controls carry this same number, so a row finds its widget by position and not by
    // number.
    const int none = kNoControlId;

    // These are the first 20 of the main dialog's 24 controls, positions 0 to 19. The result
    // dialog further down has all 9 of its controls listed.
    dialog(kMainDialogId);
    control(2, "QPushButton", "終了", {18, 618, 604, 23});
    control(1000, "QLineEdit", "", {96, 530, 140, 23});
    control(none, "QLabel", "追加文字", {18, 530, 70, 23});
    control(1001, "QCheckBox", "出力先指定", {18, 406, 149, 16});
    control(1002, "QLineEdit", "", {18, 432, 368, 23});
    control(1003, "QPushButton", "変更", {298, 463, 88, 23});
    control(none, "QLabel",
            "ファイルをドロップしてください\nフォルダをドロップするとフォルダ内のファイルをリストアップします",
            {18, 24, 516, 33});
    control(1004, "QCheckBox", "サブフォルダも検索する", {18, 276, 210, 16});
    control(1005, "QTreeView", "", {18, 73, 595, 195});
    control(none, "QGroupBox", "ファイルリスト", {9, 8, 613, 374});
    control(none, "QGroupBox", "出力先", {9, 390, 385, 106});
    control(none, "QGroupBox", "出力設定", {9, 504, 613, 98});
    control(1006, "QPushButton", "削除", {525, 276, 88, 23});
    control(1007, "QPushButton", "クリア", {429, 276, 88, 23});
    control(1008, "QProgressBar", "", {18, 325, 595, 10});
    control(1009, "QLabel", "", {18, 309, 595, 13});
    control(1011, "QPushButton", "変換", {18, 349, 595, 23});
    control(none, "QLabel", "品質", {18, 561, 70, 23});
    control(1010, "QLineEdit", "", {96, 561, 140, 23});
    control(1013, "tarnwick::CSliderCtrl", "", {245, 561, 368, 23});

    dialog(kResultDialogId);
    control(2, "QPushButton", "OK", {193, 553, 88, 23});
    control(none, "QGroupBox", "出力ファイルリスト", {9, 8, 464, 309});
    control(1005, "tarnwick::CListBox", "", {18, 24, 446, 236});
    control(none, "QGroupBox", "ログ", {9, 341, 464, 187});
    control(1012, "QPlainTextEdit", "", {18, 358, 446, 163});
    control(1003, "QPushButton", "再生", {280, 276, 88, 23});
    control(none, "QLabel", "※ダブルクリックで再生できます", {18, 293, 228, 13});
    control(1001, "QCheckBox", "連続再生", {18, 268, 166, 16});
    control(1014, "QPushButton", "停止", {376, 276, 88, 23});
}

// Each control in template order: its kind, number and text, and its place
// in pixels.
void TemplateBuilderTest::controlsInPixels()
{
    QFETCH(int, dialogId);
    QFETCH(int, position);
    QFETCH(int, controlId);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QRect, rect);
    QDialog dialog;
    const std::vector<QWidget*> controls = BuildDialogControls(dialog, *FindDialogTemplate(dialogId));
    // Checked before indexing, so that a template with too few controls fails the row instead of
    // reading past the end.
    QVERIFY(position < int(controls.size()));
    QWidget* widget = controls[std::size_t(position)];

    // The meta-object's name includes the namespace, hence "tarnwick::CListBox" in the table
    // beside plain "QLabel". It also tells a subclass from its Qt base, which a qobject_cast would
    // let through.
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    QCOMPARE(ControlId(*widget), controlId);
    // Looking a number up must lead back to this very widget, which fails if an earlier control in
    // the dialog has the same one. Controls without a number can't be looked up that way; they
    // must stay out of the focus instead.
    if (controlId != kNoControlId)
        QCOMPARE(FindDlgItem(dialog, controlId), widget);
    else
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);
    QCOMPARE(ControlText(widget), text);
    QCOMPARE(widget->geometry(), rect);
    // Only the main dialog's file list and folder box take dropped files.
    const bool takesDrops = dialogId == kMainDialogId
        && (controlId == MainDlgControl::kFileList || controlId == MainDlgControl::kFolderEdit);
    QCOMPARE(widget->acceptDrops(), takesDrops);
    // Qt makes push buttons in a QDialog auto-default unless told otherwise, and Enter in a text
    // box would then press one of them.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QVERIFY(!button->autoDefault() && !button->isDefault());
}

void TemplateBuilderTest::tabOrderIsTemplateOrder_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<QList<int>>("order");
    // Follows the template and not the numbers: 1011 comes before 1010, as in the pixel table.
    // 1008 and 1009, the progress bar and a label, are missing because Tab does not stop at them.
    QTest::newRow("main 102") << kMainDialogId << QList<int> {2,    1000, 1001, 1002, 1003, 1004, 1005, 1006,
                                                              1007, 1011, 1010, 1013, 1015, 1016, 1017};
    QTest::newRow("result 129") << kResultDialogId << QList<int> {2, 1005, 1012, 1003, 1001, 1014};
}

void TemplateBuilderTest::tabOrderIsTemplateOrder()
{
    QFETCH(int, dialogId);
    QFETCH(QList<int>, order);
    CDialog dialog(dialogId);
    dialog.Create();
    QWidget* first = dialog.GetDlgItem(order.first());
    QList<int> visited;
    QWidget* widget = first;
    // The focus chain is a ring that also holds the dialog itself and inner parts of widgets, so
    // those without Tab focus or a number are passed over. The walk ends back at the start, or
    // once it has one stop too many: 7 where 6 are expected is already enough to fail.
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && ControlId(*widget) != kNoControlId)
            visited.append(ControlId(*widget));
        widget = widget->nextInFocusChain();
    } while (widget != first && visited.size() <= order.size());
    QCOMPARE(visited, order);
}

// The names follow from the layout. The append text at x 96 has its label at x 18 in the same row
// (y 530); the folder box at y 432 lies inside the group box that spans y 390 to 496. The slider
// at x 245 has the quality text between itself and the label, and must still get the label's name.
void TemplateBuilderTest::accessibleNamesAreTheLabels_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<int>("controlId");
    QTest::addColumn<QString>("name");
    QTest::newRow("append text: label on its left") << kMainDialogId << 1000 << "追加文字";
    QTest::newRow("folder box: its group box") << kMainDialogId << 1002 << "出力先";
    QTest::newRow("file list: its group box") << kMainDialogId << 1005 << "ファイルリスト";
    QTest::newRow("quality text: label on its left") << kMainDialogId << 1010 << "品質";
    QTest::newRow("slider: nearest label, past the quality text") << kMainDialogId << 1013 << "品質";
    QTest::newRow("output list: its group box") << kResultDialogId << 1005 << "出力ファイルリスト";
    QTest::newRow("log: its group box") << kResultDialogId << 1012 << "ログ";
    QTest::newRow("button: its own text") << kMainDialogId << 1011 << "変換";
    QTest::newRow("check box: its own text") << kResultDialogId << 1001 << "連続再生";
}

// What a screen reader announces, asked the way it asks.
void TemplateBuilderTest::accessibleNamesAreTheLabels()
{
    QFETCH(int, dialogId);
    QFETCH(int, controlId);
    QFETCH(QString, name);
    CDialog dialog(dialogId);
    dialog.Create();
    // Qt keeps and owns the interface it returns, so the test does not delete it.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(dialog.GetDlgItem(controlId));
    QVERIFY(accessible != nullptr);
    QCOMPARE(accessible->text(QAccessible::Name), name);
}

void TemplateBuilderTest::mulDivRoundsLikeWindows_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<int>("c");
    QTest::addColumn<int>("result");
    // The rows work out as 70 / 4 = 17.5 to 18, 65 / 8 = 8.125 to 8, -70 / 4 = -17.5 to -18 and
    // -15 / 4 = -3.75 to -4, where plain integer division would give 17, 8, -17 and -3. In the
    // last row the product is 6000000000, which does not fit 32 bits although the result does.
    QTest::newRow("half rounds up") << 10 << 7 << 4 << 18;
    QTest::newRow("below half rounds down") << 5 << 13 << 8 << 8;
    QTest::newRow("negative half rounds away") << -10 << 7 << 4 << -18;
    QTest::newRow("negative below half") << -3 << 5 << 4 << -4;
    QTest::newRow("no overflow in between") << 2000000000 << 3 << 4 << 1500000000;
}

void TemplateBuilderTest::mulDivRoundsLikeWindows()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(int, c);
    QFETCH(int, result);
    QCOMPARE(MulDiv(a, b, c), result);
}

// The font asked for and the font found are two things: dialog.font() still names the template's
// family, while QFontInfo tells what the system put in its place. The base units are measured on
// the latter, so another substitute font would move the pixels expected elsewhere. The message
// comes before the checks, so that a failing run shows what was found.
void TemplateBuilderTest::dialogFontAndWindow()
{
    CDialog dialog(kMainDialogId);
    dialog.Create();
    const QFontInfo font(dialog.font());
    qInfo("dialog font: asked \"%s\" %dpt, got \"%s\" %dpt (%dpx); base units %d x %d",
          qPrintable(dialog.font().family()), dialog.font().pointSize(), qPrintable(font.family()), font.pointSize(),
          font.pixelSize(), DialogBaseUnitsOf(dialog.font()).x, DialogBaseUnitsOf(dialog.font()).y);
    QCOMPARE(dialog.font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    QVERIFY2(font.family().startsWith(QStringLiteral("IPA")), qPrintable(font.family()));
    QCOMPARE(font.pointSize(), 9);
    QCOMPARE(DialogBaseUnitsOf(dialog.font()).x, 7);
    QCOMPARE(DialogBaseUnitsOf(dialog.font()).y, 13);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarnwick"));
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!dialog.acceptDrops());
    // Unnumbered labels do have text, yet asking by this number must give an empty string and not
    // the text of whichever comes first.
    QCOMPARE(dialog.GetDlgItemText(kNoControlId), QString());
}

void TemplateBuilderTest::sortedListBoxIgnoresCase()
{
    CDialog dialog(kResultDialogId);
    dialog.Create();
    auto* list = dialog.DlgItem<CListBox>(1005);
    QVERIFY(list != nullptr);
    // Sorting by bytes would give A, C, a, b. Ignoring case, "A.ogg" and "a.ogg" tie, and the
    // expected order has "A.ogg" first, which was also added first.
    for (const char* entry : {"b.ogg", "C.ogg", "A.ogg", "a.ogg"})
        list->AddString(QString::fromLatin1(entry));
    QCOMPARE(list->GetText(0), QStringLiteral("A.ogg"));
    QCOMPARE(list->GetText(1), QStringLiteral("a.ogg"));
    QCOMPARE(list->GetText(2), QStringLiteral("b.ogg"));
    QCOMPARE(list->GetText(3), QStringLiteral("C.ogg"));
    // Adding entries selects none of them; -1 stands for no selection.
    QCOMPARE(list->GetCurSel(), -1);
    list->setCurrentRow(2);
    QCOMPARE(list->GetCurSel(), 2);
}

void TemplateBuilderTest::resourcesArePresent()
{
    QCOMPARE(QString::fromUtf8(LoadResourceString(kCaptionStringId).data()), QStringLiteral("Tarnwick Ver.1.00"));
    // A number without a resource is no error: the string comes back empty and, below, the icon
    // null.
    QVERIFY(LoadResourceString(2).empty());
    const QIcon icon = LoadResourceIcon(kProgramIconId);
    QVERIFY(!icon.pixmap(32, 32).isNull());
    QVERIFY(LoadResourceIcon(1).isNull());
}

} // namespace tarnwick

// Makes a QApplication, which widgets need, before the tests run. The moc output is included after
// it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tarnwick::TemplateBuilderTest)
#include "template_builder_test.moc"
