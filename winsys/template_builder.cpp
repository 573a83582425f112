#include "winsys/template_builder.h"

#include "i18n/program_text.h"
#include "winsys/control_id.h"
#include "winsys/control_label.h"
#include "winsys/dialog_font.h"
#include "winsys/dialog_units.h"
#include "winsys/list_box.h"
#include "winsys/slider_ctrl.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeView>

namespace tarnwick {

namespace {

QString TextOf(const ControlTemplate& control)
{
    return ProgramQString(control.text);
}

Qt::ScrollBarPolicy ScrollBarPolicy(const ControlTemplate& control, unsigned flag)
{
    return control.Has(flag) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
}

QWidget* CreateEdit(const ControlTemplate& control, QWidget* parent)
{
    if (control.Has(ControlStyle::MultiLine)) {
        auto* edit = new QPlainTextEdit(parent);
        edit->setLineWrapMode(QPlainTextEdit::NoWrap);
        edit->setVerticalScrollBarPolicy(ScrollBarPolicy(control, ControlStyle::VScrollBar));
        edit->setHorizontalScrollBarPolicy(ScrollBarPolicy(control, ControlStyle::HScrollBar));
        edit->setReadOnly(control.Has(ControlStyle::ReadOnly));
        // In a dialog, Tab leaves a multi-line edit instead of typing a tab.
        edit->setTabChangesFocus(true);
        return edit;
    }
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(control.Has(ControlStyle::ReadOnly));
    return edit;
}

QWidget* CreateStatic(const ControlTemplate& control, QWidget* parent)
{
    auto* label = new QLabel(TextOf(control), parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment((control.Has(ControlStyle::Centered) ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    if (control.Has(ControlStyle::Sunken))
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return label;
}

QWidget* CreateTrackbar(const ControlTemplate& control, QWidget* parent)
{
    auto* slider = new CSliderCtrl(parent);
    slider->setRange(0, 100);
    if (control.Has(ControlStyle::AutoTicks)) {
        slider->setTickPosition(QSlider::TicksBelow);
        slider->setTickInterval(1);
    }
    return slider;
}

QWidget* CreateGroupBox(const ControlTemplate& control, QWidget* parent)
{
    auto* box = new QGroupBox(TextOf(control), parent);
    // The frame runs through the middle of the title, as in a Windows
    // dialog, so the box's top edge lies where the template puts it and
    // stays clear of the controls placed just below the title.
    box->setStyleSheet(
        QStringLiteral("QGroupBox { border: 1px solid palette(mid); margin-top: 0.5em; }"
                       "QGroupBox::title { subcontrol-origin: margin; left: 6px; padding: 0 2px;"
                       " background-color: palette(window); }"));
    return box;
}

// Buttons, check boxes, labels and group boxes show a text of their own;
// an edit, a list or a slider is known by the label the dialog puts by it.
bool HasTextOfItsOwn(ControlKind kind)
{
    switch (kind) {
    case ControlKind::Edit:
    case ControlKind::ListView:
    case ControlKind::ListBox:
    case ControlKind::Trackbar:
        return false;
    default:
        return true;
    }
}

QWidget* CreateStandardControl(const ControlTemplate& control, QWidget* parent)
{
    switch (control.kind) {
    case ControlKind::PushButton: {
        auto* button = new QPushButton(TextOf(control), parent);
        button->setAutoDefault(false);
        button->setDefault(false);
        return button;
    }
    case ControlKind::Edit:
        return CreateEdit(control, parent);
    case ControlKind::Static:
        return CreateStatic(control, parent);
    case ControlKind::CheckBox:
        return new QCheckBox(TextOf(control), parent);
    case ControlKind::GroupBox:
        return CreateGroupBox(control, parent);
    case ControlKind::ListView: {
        auto* view = new QTreeView(parent);
        view->setRootIsDecorated(false);
        view->setUniformRowHeights(true);
        return view;
    }
    case ControlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        return bar;
    }
    case ControlKind::Trackbar:
        return CreateTrackbar(control, parent);
    case ControlKind::ListBox:
        return new CListBox(control.Has(ControlStyle::Sort), parent);
    }
    return nullptr;
}

} // namespace

std::vector<QWidget*> BuildDialogControls(QWidget& dialog, const DialogTemplate& layout, const ControlFactory& custom)
{
    const QFont font = DialogFont(layout);
    dialog.setFont(font);
    dialog.setWindowTitle(ProgramQString(layout.caption));
    const DialogBaseUnits units = DialogBaseUnitsOf(font);
    dialog.setFixedSize(DluToPixels(layout.cx, layout.cy, units));

    std::vector<QWidget*> controls;
    QWidget* previousTabStop = nullptr;
    for (const ControlTemplate& control : layout.controls) {
        QWidget* widget = custom ? custom(control, &dialog) : nullptr;
        if (widget == nullptr)
            widget = CreateStandardControl(control, &dialog);
        SetControlId(*widget, control.id);
        // Edits take dragged text of their own accord; here only the
        // template decides. A list hands the setting on to its viewport,
        // where drags arrive.
        widget->setAcceptDrops(control.Has(ControlStyle::AcceptFiles));
        if (!HasTextOfItsOwn(control.kind))
            widget->setAccessibleName(ProgramQString(ControlLabel(layout, control)));
        widget->setGeometry(DluToPixels(control.rect, units));
        if (control.Has(ControlStyle::TabStop)) {
            widget->setFocusPolicy(Qt::StrongFocus);
            if (previousTabStop != nullptr)
                QWidget::setTabOrder(previousTabStop, widget);
            previousTabStop = widget;
        } else {
            widget->setFocusPolicy(Qt::NoFocus);
        }
        // Group boxes are frames drawn behind the controls they surround.
        if (control.kind == ControlKind::GroupBox)
            widget->lower();
        controls.push_back(widget);
    }
    return controls;
}

} // namespace tarnwick
