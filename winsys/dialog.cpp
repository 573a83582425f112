#include "winsys/dialog.h"

#include "winsys/control_id.h"
#include "winsys/control_text.h"
#include "winsys/template_builder.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace tarnwick {

namespace {

const DialogTemplate& TemplateOrEmpty(int id)
{
    static const DialogTemplate kEmpty {0, "", "", 9, 0, 0, {}};
    const DialogTemplate* found = FindDialogTemplate(id);
    return found != nullptr ? *found : kEmpty;
}

bool IsEnterKey(const QKeyEvent& event)
{
    const bool enter = event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter;
    // The Enter of the numeric keypad carries KeypadModifier, which must not count as a held key;
    // Shift, Ctrl or Alt still make the test fail.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    return enter && modifiers == Qt::NoModifier;
}

} // namespace

CDialog::CDialog(int templateId, QWidget* parent)
    : QDialog(parent)
    , m_template(TemplateOrEmpty(templateId))
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setModal(true);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { ShowFocus(now); });
}

// The focus moves while the widgets are torn down, after this part is gone.
CDialog::~CDialog()
{
    disconnect(m_focusWatch);
}

int CDialog::DoModal()
{
    Create();
    return exec();
}

void CDialog::Create()
{
    if (m_created)
        return;
    m_created = true;
    const auto controls =
        BuildDialogControls(*this, m_template, [this](const ControlTemplate& control, QWidget* parent) {
            return CreateCustomControl(control, parent);
        });
    for (QWidget* control : controls) {
        if (auto* button = qobject_cast<QAbstractButton*>(control)) {
            const int id = ControlId(*control);
            if (id == IDOK || id == IDCANCEL)
                connect(button, &QAbstractButton::clicked, this, [this, id] { OnCommand(id); });
        }
        // Enter in a multi-line edit is the dialog's Enter, as without a want-return style.
        if (qobject_cast<QPlainTextEdit*>(control) != nullptr)
            control->installEventFilter(this);
    }
    OnInitDialog();
}

void CDialog::EndDialog(int result)
{
    // done, unlike accept and reject, does not lead back to OnOK or OnCancel; calling those here
    // would recurse without end.
    done(result);
}

QWidget* CDialog::GetDlgItem(int id) const
{
    return FindDlgItem(*m_controlParent, id);
}

void CDialog::SetDlgItemText(int id, const QString& text)
{
    SetControlText(GetDlgItem(id), text);
}

QString CDialog::GetDlgItemText(int id) const
{
    return ControlText(GetDlgItem(id));
}

void CDialog::CheckDlgButton(int id, bool checked)
{
    if (auto* button = DlgItem<QAbstractButton>(id))
        button->setChecked(checked);
}

bool CDialog::IsDlgButtonChecked(int id) const
{
    const auto* button = DlgItem<QAbstractButton>(id);
    // A missing control, or one that is not a button, reads as unchecked.
    return button != nullptr && button->isChecked();
}

void CDialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget* control = GetDlgItem(id))
        control->setEnabled(enable);
}

void CDialog::accept()
{
    OnOK();
}

void CDialog::reject()
{
    OnCancel();
}

QWidget* CDialog::CreateCustomControl(const ControlTemplate&, QWidget*)
{
    return nullptr;
}

void CDialog::OnInitDialog()
{
}

void CDialog::OnOK()
{
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnClose()
{
    OnCommand(IDCANCEL);
}

void CDialog::OnCommand(int id)
{
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
}

void CDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        OnCommand(IDCANCEL);
        return;
    }
    if (IsEnterKey(*event)) {
        // Enter is consumed in either case, even on a disabled button, because QDialog's own
        // handling would press the default button.
        if (auto* button = qobject_cast<QPushButton*>(focusWidget())) {
            if (button->isEnabled())
                button->click();
        } else {
            OnCommand(IDOK);
        }
        return;
    }
    QDialog::keyPressEvent(event);
}

void CDialog::closeEvent(QCloseEvent* event)
{
    OnClose();
    // An overridden OnClose or OnCancel may keep the dialog open. Ending it hides it, so one that
    // is still visible has refused to close.
    if (isVisible())
        event->ignore();
    else
        event->accept();
}

void CDialog::setVisible(bool visible)
{
    // Controls made once the dialog is showing would stay hidden.
    const bool first = visible && !m_shown;
    if (first) {
        Create();
        // The window manager's title bar and borders come around the
        // dialog: before it is shown, as much as the style's own; once it
        // is, what they really take (a Wayland window draws its own).
        const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
        FitToScreen(QSize(2 * frame, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this) + 2 * frame));
        m_shown = true;
    }
    QDialog::setVisible(visible);
    if (first) {
        QTimer::singleShot(0, this, [this] {
            const QSize frame = frameGeometry().size();
            const QSize available = screen()->availableGeometry().size();
            if (frame.width() > available.width() || frame.height() > available.height())
                FitToScreen(frame - size());
        });
    }
}

void CDialog::FitToScreen(QSize decoration)
{
    const QSize room = screen()->availableGeometry().size() - decoration;
    if (m_scroller == nullptr) {
        m_fullSize = size();
        if (m_fullSize.width() <= room.width() && m_fullSize.height() <= room.height())
            return;
        // The controls move, in their order (the tab order stays), onto a
        // page of the template's size that scrolls inside the smaller dialog.
        auto* page = new QWidget;
        page->setFixedSize(m_fullSize);
        for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool hidden = control->isHidden();
            control->setParent(page);
            control->setVisible(!hidden);
        }
        m_controlParent = page;
        m_scroller = new QScrollArea(this);
        m_scroller->setFrameShape(QFrame::NoFrame);
        m_scroller->setFocusPolicy(Qt::NoFocus);
        m_scroller->setWidget(page);
    }
    // Room for the scroll bar across the side that scrolls, where there is
    // room, so that the other side need not scroll too.
    const QSize& full = m_fullSize;
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_scroller);
    const int width = std::min(full.width() + (full.height() > room.height() ? bar : 0), room.width());
    const int height = std::min(full.height() + (full.width() > room.width() ? bar : 0), room.height());
    m_scroller->setGeometry(0, 0, width, height);
    setFixedSize(width, height);
}

void CDialog::ShowFocus(QWidget* focused)
{
    if (focused == nullptr || focused->window() != this)
        return;
    // Drawn as after a Tab, whatever moved the focus: the user always sees
    // which button Enter presses.
    setAttribute(Qt::WA_KeyboardFocusChange);
    focused->update();
    if (m_scroller != nullptr)
        m_scroller->ensureWidgetVisible(focused);
}

bool CDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && IsEnterKey(*static_cast<QKeyEvent*>(event))) {
        OnCommand(IDOK);
        // Returning true keeps the key from the edit, which would insert a line break. Shift+Enter
        // is not caught and still reaches it.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace tarnwick
