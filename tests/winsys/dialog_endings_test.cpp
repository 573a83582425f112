/*
 * Drives CDialog with real key presses, clicks and close requests, and checks which of its virtual
 * handlers run, in which order, and what result the dialog ends with. A probe subclass logs each
 * handler and then passes the ending ones on to the base class, so the dialog closes as it
 * normally would. The table-driven test covers dialogs that are merely shown; others cover the
 * modal loop, a control supplied by the subclass, and the helpers that reach controls by id.
 */
#include "winsys/dialog.h"
#include "winsys/dialog_units.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tarnwick {

namespace {

// Records which of the dialog's endings ran, in order.
class ProbeDialog : public CDialog {
public:
    using CDialog::CDialog;
    QStringList calls;

protected:
    // Called with a control's template; returning null declines, so the dialog makes the control
    // itself. Only 1002 is replaced here, and the object name lets a test recognise the
    // replacement. The parent owns the new widget.
    QWidget* CreateCustomControl(const ControlTemplate& control, QWidget* parent) override
    {
        if (control.id != 1002)
            return nullptr;
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("suppliedByDialog"));
        return edit;
    }
    void OnInitDialog() override { calls << QStringLiteral("OnInitDialog"); }
    void OnOK() override
    {
        // Logged before the base class runs, so that handlers called from within it come later in
        // the list.
        calls << QStringLiteral("OnOK");
        CDialog::OnOK();
    }
    void OnCancel() override
    {
        calls << QStringLiteral("OnCancel");
        CDialog::OnCancel();
    }
    void OnClose() override
    {
        // The base class goes on to OnCancel, which is why the close box row expects OnClose
        // followed by OnCancel.
        calls << QStringLiteral("OnClose");
        CDialog::OnClose();
    }
};

enum class Action { Enter, Escape, Click, CloseBox };

} // namespace

} // namespace tarnwick

// QFETCH and addColumn need Action as a Qt metatype. The macro specialises a Qt template and has
// to stand at global scope, so the namespace is closed and opened again around it.
Q_DECLARE_METATYPE(tarnwick::Action)

namespace tarnwick {

class DialogEndingsTest : public QObject {
    Q_OBJECT
private slots:
    void endings_data();
    void endings();
    void doModalReturnsTheEnding();
    void dialogSuppliesItsOwnControls();
    void typedHelpers();
};

// A result of 0 stands for a dialog that is still open. Enter on push button 1003 is such a row:
// the key clicks that button instead of reaching OnOK, so only OnInitDialog is logged.
void DialogEndingsTest::endings_data()
{
    QTest::addColumn<int>("dialogId");
    QTest::addColumn<int>("controlId");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("result");
    const QStringList ok {QStringLiteral("OnInitDialog"), QStringLiteral("OnOK")};
    const QStringList cancel {QStringLiteral("OnInitDialog"), QStringLiteral("OnCancel")};
    const QStringList close {QStringLiteral("OnInitDialog"), QStringLiteral("OnClose"), QStringLiteral("OnCancel")};
    const QStringList open {QStringLiteral("OnInitDialog")};
    // The result dialog ends with IDOK on Enter; the main dialog's own OnOK
    // ends nothing, which its own tests show.
    QTest::newRow("Enter in a list") << kResultDialogId << 1005 << Action::Enter << ok << IDOK;
    QTest::newRow("Enter on a check box") << kResultDialogId << 1001 << Action::Enter << ok << IDOK;
    QTest::newRow("Enter in a multi-line edit") << kResultDialogId << 1012 << Action::Enter << ok << IDOK;
    QTest::newRow("Enter on another push button") << kResultDialogId << 1003 << Action::Enter << open << 0;
    QTest::newRow("Enter on button 2") << kMainDialogId << 2 << Action::Enter << cancel << IDCANCEL;
    QTest::newRow("Esc") << kMainDialogId << 1000 << Action::Escape << cancel << IDCANCEL;
    QTest::newRow("click on button 2") << kResultDialogId << 2 << Action::Click << cancel << IDCANCEL;
    QTest::newRow("close box") << kMainDialogId << 1000 << Action::CloseBox << close << IDCANCEL;
}

void DialogEndingsTest::endings()
{
    QFETCH(int, dialogId);
    QFETCH(int, controlId);
    QFETCH(Action, action);
    QFETCH(QStringList, calls);
    QFETCH(int, result);
    ProbeDialog dialog(dialogId);
    dialog.show();
    dialog.activateWindow();
    // Key presses and focus depend on an active window, so wait for it before touching the
    // control.
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QWidget* control = dialog.GetDlgItem(controlId);
    control->setFocus();
    int clicks = 0;
    if (auto* button = qobject_cast<QPushButton*>(control))
        connect(button, &QPushButton::clicked, [&clicks] { ++clicks; });

    switch (action) {
    case Action::Enter:
        QTest::keyClick(control, Qt::Key_Return);
        break;
    case Action::Escape:
        QTest::keyClick(control, Qt::Key_Escape);
        break;
    case Action::Click:
        QTest::mouseClick(control, Qt::LeftButton);
        break;
    case Action::CloseBox:
        dialog.close();
        break;
    }

    QCOMPARE(dialog.calls, calls);
    // An ended dialog must be hidden and an open one visible; QDialog's result stays 0 until it is
    // ended.
    QCOMPARE(dialog.isVisible(), result == 0);
    QCOMPARE(dialog.result(), result);
    // Enter or a mouse press on a push button has to arrive as exactly one click, also when that
    // click ends the dialog.
    if (qobject_cast<QPushButton*>(control) != nullptr && action != Action::Escape)
        QCOMPARE(clicks, 1);
}

void DialogEndingsTest::doModalReturnsTheEnding()
{
    ProbeDialog dialog(kResultDialogId);
    // DoModal blocks, so the key press is queued beforehand and runs once the modal loop handles
    // events. The key and modifiers are captured by value because this call has returned by then.
    const auto pressInList = [&dialog](Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTimer::singleShot(0, &dialog, [&dialog, key, modifiers] {
            dialog.GetDlgItem(1005)->setFocus();
            QTest::keyClick(dialog.GetDlgItem(1005), key, modifiers);
        });
    };
    pressInList(Qt::Key_Escape, Qt::NoModifier);
    QCOMPARE(dialog.DoModal(), IDCANCEL);
    // The keypad's Enter is a different Qt key from Return, which the table above uses; both must
    // end the dialog with IDOK.
    pressInList(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(dialog.DoModal(), IDOK);
    // The same dialog was run twice, but it is initialised only the first time.
    QCOMPARE(dialog.calls.count(QStringLiteral("OnInitDialog")), 1);
}

void DialogEndingsTest::dialogSuppliesItsOwnControls()
{
    ProbeDialog dialog(kMainDialogId);
    dialog.Create();
    QWidget* supplied = dialog.GetDlgItem(1002);
    QVERIFY(supplied != nullptr);
    QCOMPARE(supplied->objectName(), QStringLiteral("suppliedByDialog"));
    const ControlTemplate& place = FindDialogTemplate(kMainDialogId)->controls[4];
    // Guards the fixed index above: if the template's controls are reordered, this fails before a
    // wrong rectangle is compared.
    QCOMPARE(place.id, 1002);
    // A supplied control is still placed by the template, with its rectangle converted from dialog
    // units using the dialog's font.
    QCOMPARE(supplied->geometry(), DluToPixels(place.rect, DialogBaseUnitsOf(dialog.font())));
}

void DialogEndingsTest::typedHelpers()
{
    CDialog dialog(kMainDialogId);
    dialog.Create();
    dialog.SetDlgItemText(1009, QStringLiteral("a.wav -> a.ogg"));
    QCOMPARE(dialog.GetDlgItemText(1009), QStringLiteral("a.wav -> a.ogg"));
    dialog.SetDlgItemText(1000, QStringLiteral("_x"));
    QCOMPARE(dialog.GetDlgItemText(1000), QStringLiteral("_x"));
    dialog.CheckDlgButton(1004, true);
    QVERIFY(dialog.IsDlgButtonChecked(1004));
    // A real click must flip the state set from code, here from checked to unchecked.
    QTest::mouseClick(dialog.GetDlgItem(1004), Qt::LeftButton);
    QVERIFY(!dialog.IsDlgButtonChecked(1004));
    dialog.EnableDlgItem(1003, false);
    QVERIFY(!dialog.GetDlgItem(1003)->isEnabled());
    // An id that no control has gives null, and reading its text gives an empty string instead of
    // failing.
    QVERIFY(dialog.GetDlgItem(4242) == nullptr);
    QCOMPARE(dialog.GetDlgItemText(4242), QString());
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::DialogEndingsTest)
#include "dialog_endings_test.moc"
