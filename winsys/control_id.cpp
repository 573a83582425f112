/*
 * Keeps a control's number in a dynamic property of the widget, where FindDlgItem looks it up
 * among a dialog's direct children.
 */
#include "winsys/control_id.h"

#include "res/dialog_templates.h"

#include <QVariant>
#include <QWidget>

namespace tarnwick {

namespace {

constexpr char kControlIdProperty[] = "tarnwickControlId";

} // namespace

void SetControlId(QWidget& control, int id)
{
    control.setProperty(kControlIdProperty, id);
    if (id != kNoControlId && control.objectName().isEmpty())
        control.setObjectName(QStringLiteral("dlgItem%1").arg(id));
}

int ControlId(const QWidget& control)
{
    const QVariant id = control.property(kControlIdProperty);
    return id.isValid() ? id.toInt() : kNoControlId;
}

QWidget* FindDlgItem(const QWidget& dialog, int id)
{
    // Without this check, the first child that has no number would match.
    if (id == kNoControlId)
        return nullptr;
    // If two children share a number, the first in child order is returned.
    for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (ControlId(*child) == id)
            return child;
    }
    return nullptr;
}

} // namespace tarnwick
