#include "res/dialog_templates.h"
#include "winsys/control_text.h"
#include "winsys/dialog.h"

#include <QAbstractButton>
#include <QScreen>
#include <QScrollArea>
#include <QtTest>

#include <memory>

namespace tarnwick {

namespace {

// A Wayland compositor decides alone which window is active.
bool WindowsCanBeActivated()
{
    return QGuiApplication::platformName() != QLatin1String("wayland");
}

std::unique_ptr<CDialog> ShownDialog(int templateId)
{
    auto dialog = std::make_unique<CDialog>(templateId);
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        return nullptr;
    if (WindowsCanBeActivated()) {
        dialog->activateWindow();
        if (!QTest::qWaitForWindowActive(dialog.get()))
            return nullptr;
    }
    return dialog;
}

std::vector<QWidget*> TabStops(const CDialog& dialog, int templateId)
{
    std::vector<QWidget*> stops;
    for (const ControlTemplate& control : FindDialogTemplate(templateId)->controls) {
        if (control.Has(ControlStyle::TabStop))
            stops.push_back(dialog.GetDlgItem(control.id));
    }
    return stops;
}

} // namespace

// Run on a screen where the dialogs fit and on one (scaled) where they do
// not: what holds on both is checked.
class DialogScreenTest : public QObject {
    Q_OBJECT
private slots:
    void focusIsDrawnFromTheStart_data();
    void focusIsDrawnFromTheStart();
    void fitsTheScreenWithEveryControlInReach_data();
    void fitsTheScreenWithEveryControlInReach();
};

void DialogScreenTest::focusIsDrawnFromTheStart_data()
{
    QTest::addColumn<int>("templateId");
    QTest::newRow("main dialog") << kMainDialogId;
    QTest::newRow("result dialog") << kResultDialogId;
}

// The control with the focus looks different from itself without it, at
// start and after a mouse click moved the focus, not only after a Tab.
void DialogScreenTest::focusIsDrawnFromTheStart()
{
    QFETCH(int, templateId);
    if (!WindowsCanBeActivated())
        QSKIP("no window can be made active here");
    const std::unique_ptr<CDialog> dialog = ShownDialog(templateId);
    QVERIFY(dialog != nullptr);
    QWidget* first = dialog->focusWidget();
    QVERIFY(first != nullptr);
    const QImage focused = first->grab().toImage();

    const std::vector<QWidget*> stops = TabStops(*dialog, templateId);
    QWidget* other = stops.front() == first ? stops.back() : stops.front();
    QTest::mouseClick(other, Qt::LeftButton, Qt::NoModifier, QPoint(2, other->height() / 2));
    QTRY_COMPARE(dialog->focusWidget(), other);
    QVERIFY(first->grab().toImage() != focused);

    const QImage otherFocused = other->grab().toImage();
    first->setFocus(Qt::OtherFocusReason);
    QTRY_COMPARE(dialog->focusWidget(), first);
    QVERIFY(other->grab().toImage() != otherFocused);
}

void DialogScreenTest::fitsTheScreenWithEveryControlInReach_data()
{
    focusIsDrawnFromTheStart_data();
}

// Where the template's size fits, the dialog keeps it; where it does not,
// the dialog fits the screen and scrolls to whichever control has the focus.
void DialogScreenTest::fitsTheScreenWithEveryControlInReach()
{
    QFETCH(int, templateId);
    CDialog unshown(templateId);
    unshown.Create();
    const QSize templateSize = unshown.size();
    const std::unique_ptr<CDialog> dialog = ShownDialog(templateId);
    QVERIFY(dialog != nullptr);
    const QRect available = dialog->screen()->availableGeometry();

    // By size: where a window lies is the window manager's to say.
    const auto fits = [&] {
        return dialog->frameGeometry().width() <= available.width()
            && dialog->frameGeometry().height() <= available.height();
    };
    QTRY_VERIFY2(fits(),
                 qPrintable(QStringLiteral("%1x%2 on %3x%4")
                                .arg(dialog->frameGeometry().width())
                                .arg(dialog->frameGeometry().height())
                                .arg(available.width())
                                .arg(available.height())));
    const bool scrolls = dialog->findChild<QScrollArea*>() != nullptr;
    QCOMPARE(scrolls, dialog->size() != templateSize);
    if (!scrolls)
        QVERIFY(templateSize.width() < available.width() && templateSize.height() < available.height());
    // The keyboard reaches the controls of the active window only.
    if (!dialog->isActiveWindow())
        return;
    for (QWidget* control : TabStops(*dialog, templateId)) {
        control->setFocus(Qt::TabFocusReason);
        QTRY_COMPARE(dialog->focusWidget(), control);
        QCoreApplication::processEvents();
        // In sight: whole, or a large part of it (a text box scrolls its
        // caret into sight, not all of itself).
        const QRect placed(control->mapTo(dialog.get(), QPoint(0, 0)), control->size());
        const QRect shown = placed.intersected(dialog->rect());
        QVERIFY2(shown.width() >= std::min(placed.width(), 60) && shown.height() >= std::min(placed.height(), 60),
                 qPrintable(QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
                                .arg(ControlText(control))
                                .arg(placed.x())
                                .arg(placed.y())
                                .arg(placed.width())
                                .arg(placed.height())
                                .arg(dialog->width())
                                .arg(dialog->height())));
    }
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::DialogScreenTest)
#include "dialog_screen_test.moc"
