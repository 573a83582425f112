#include <QAccessible>
#include <QCheckBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

#include "res/strings.h"
#include "winsys/control_id.h"
#include "winsys/control_text.h"
#include "winsys/dialog.h"
#include "winsys/dialog_units.h"
#include "winsys/template_builder.h"
#include "winsys/list_box.h"
#include "winsys/resource_icon.h"
#include "res/icons.h"

namespace {

const char* ClassOf(ControlKind kind)
{
    switch (kind) {
    case ControlKind::PushButton: return "QPushButton";
    case ControlKind::Edit: return "QLineEdit";
    case ControlKind::Static: return "QLabel";
    case ControlKind::CheckBox: return "QCheckBox";
    case ControlKind::GroupBox: return "QGroupBox";
    case ControlKind::ListView: return "QTreeView";
    case ControlKind::ProgressBar: return "QProgressBar";
    case ControlKind::Trackbar: return "CSliderCtrl";
    case ControlKind::ListBox: return "CListBox";
    }
    return "";
}

}  // namespace

class TemplateBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void builtControls_data();
    void builtControls();
    void spotChecks_data();
    void spotChecks();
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

void TemplateBuilderTest::builtControls_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::newRow("main 102") << kMainDialogId;
    QTest::newRow("result 129") << kResultDialogId;
}

// Every control of the template is there, in template order, of its kind,
// with its number and text, at its place in pixels derived from the dialog
// font's own metrics.
void TemplateBuilderTest::builtControls()
{
    QFETCH(int, dialogId);
    const DialogTemplate& layout = *FindDialogTemplate(dialogId);
    QDialog dialog;
    const std::vector<QWidget*> controls = BuildDialogControls(dialog, layout);

    const QFontMetrics metrics(dialog.font());
    const int baseX = (metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int baseY = metrics.height();
    const auto px = [](int dlu, int base, int per) { return (dlu * base + per / 2) / per; };
    QCOMPARE(dialog.size(), QSize(px(layout.cx, baseX, 4), px(layout.cy, baseY, 8)));

    QCOMPARE(controls.size(), layout.controls.size());
    QCOMPARE(dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), qsizetype(controls.size()));
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = layout.controls[i];
        QWidget* widget = controls[i];
        QCOMPARE(ControlId(*widget), control.id);
        if (control.id != kNoControlId)
            QCOMPARE(FindDlgItem(dialog, control.id), widget);
        const char* expectedClass = control.Has(ControlStyle::MultiLine) ? "QPlainTextEdit" : ClassOf(control.kind);
        QCOMPARE(widget->metaObject()->className(), expectedClass);
        if (control.kind != ControlKind::ListView && control.kind != ControlKind::ProgressBar &&
            control.kind != ControlKind::Trackbar)
            QCOMPARE(ControlText(widget), QString::fromUtf8(control.text.data(), qsizetype(control.text.size())));
        const QRect expected(px(control.rect.x, baseX, 4), px(control.rect.y, baseY, 8), px(control.rect.cx, baseX, 4),
                             px(control.rect.cy, baseY, 8));
        QCOMPARE(widget->geometry(), expected);
        QCOMPARE(widget->focusPolicy() != Qt::NoFocus, control.Has(ControlStyle::TabStop));
        QVERIFY(!widget->acceptDrops());
        if (auto* button = qobject_cast<QPushButton*>(widget))
            QVERIFY(!button->autoDefault() && !button->isDefault());
    }
}

void TemplateBuilderTest::spotChecks_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<int>("controlId");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::newRow("quit") << kMainDialogId << 2 << "QPushButton" << "終了";
    QTest::newRow("convert") << kMainDialogId << 1011 << "QPushButton" << "変換";
    QTest::newRow("subfolders") << kMainDialogId << 1004 << "QCheckBox" << "サブフォルダも検索する";
    QTest::newRow("output folder") << kMainDialogId << 1001 << "QCheckBox" << "出力先指定";
    QTest::newRow("status") << kMainDialogId << 1009 << "QLabel" << "";
    QTest::newRow("quality text") << kMainDialogId << 1010 << "QLineEdit" << "";
    QTest::newRow("slider") << kMainDialogId << 1013 << "CSliderCtrl" << "";
    QTest::newRow("progress") << kMainDialogId << 1008 << "QProgressBar" << "";
    QTest::newRow("result ok") << kResultDialogId << 2 << "QPushButton" << "OK";
    QTest::newRow("continuous") << kResultDialogId << 1001 << "QCheckBox" << "連続再生";
    QTest::newRow("log") << kResultDialogId << 1012 << "QPlainTextEdit" << "";
    QTest::newRow("outputs") << kResultDialogId << 1005 << "CListBox" << "";
}

void TemplateBuilderTest::spotChecks()
{
    QFETCH(int, dialogId);
    QFETCH(int, controlId);
    QFETCH(QString, className);
    QFETCH(QString, text);
    CDialog dialog(dialogId);
    dialog.Create();
    QWidget* control = dialog.GetDlgItem(controlId);
    QVERIFY(control != nullptr);
    QCOMPARE(QString::fromLatin1(control->metaObject()->className()), className);
    QCOMPARE(dialog.GetDlgItemText(controlId), text);
}

void TemplateBuilderTest::tabOrderIsTemplateOrder_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<QList<int>>("order");
    QTest::newRow("main 102") << kMainDialogId
                              << QList<int>{2, 1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007, 1011, 1010, 1013};
    QTest::newRow("result 129") << kResultDialogId << QList<int>{2, 1005, 1012, 1003, 1001, 1014};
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
    do {
        if ((widget->focusPolicy() & Qt::TabFocus) && ControlId(*widget) != kNoControlId)
            visited.append(ControlId(*widget));
        widget = widget->nextInFocusChain();
    } while (widget != first && visited.size() <= order.size());
    QCOMPARE(visited, order);
}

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
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Tarnwick"));
    QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
    QVERIFY(!(dialog.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
    QVERIFY(!dialog.acceptDrops());
    QCOMPARE(dialog.GetDlgItemText(kNoControlId), QString());
}

void TemplateBuilderTest::sortedListBoxIgnoresCase()
{
    CDialog dialog(kResultDialogId);
    dialog.Create();
    auto* list = dialog.DlgItem<CListBox>(1005);
    QVERIFY(list != nullptr);
    for (const char* entry : {"b.ogg", "C.ogg", "A.ogg", "a.ogg"})
        list->AddString(QString::fromLatin1(entry));
    QCOMPARE(list->GetText(0), QStringLiteral("A.ogg"));
    QCOMPARE(list->GetText(1), QStringLiteral("a.ogg"));
    QCOMPARE(list->GetText(2), QStringLiteral("b.ogg"));
    QCOMPARE(list->GetText(3), QStringLiteral("C.ogg"));
    QCOMPARE(list->GetCurSel(), -1);
    list->setCurrentRow(2);
    QCOMPARE(list->GetCurSel(), 2);
}

void TemplateBuilderTest::resourcesArePresent()
{
    QCOMPARE(QString::fromUtf8(LoadResourceString(kCaptionStringId).data()), QStringLiteral("Tarnwick Ver.1.00"));
    QVERIFY(LoadResourceString(2).empty());
    const QIcon icon = LoadResourceIcon(kProgramIconId);
    QVERIFY(!icon.pixmap(32, 32).isNull());
    QVERIFY(LoadResourceIcon(1).isNull());
}

QTEST_MAIN(TemplateBuilderTest)
#include "template_builder_test.moc"
