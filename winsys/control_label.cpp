/*
 * Finds a describing text from the template's rectangles alone, in dialog units, without any
 * widgets. One pass over the controls keeps the best label and the best group box so far, and a
 * label wins over a group box.
 */
#include "winsys/control_label.h"

namespace tarnwick {

namespace {

int Right(const DluRect& rect)
{
    return rect.x + rect.cx;
}

int Bottom(const DluRect& rect)
{
    return rect.y + rect.cy;
}

// The vertical ranges must overlap, not merely touch: a label at y 10 with height 8 ends at 18 and
// does not match a control starting at y 18.
bool IsLabelOnLeft(const DluRect& label, const DluRect& control)
{
    return Right(label) <= control.x && label.y < Bottom(control) && control.y < Bottom(label);
}

bool Surrounds(const DluRect& box, const DluRect& control)
{
    return box.x <= control.x && Right(control) <= Right(box) && box.y <= control.y && Bottom(control) <= Bottom(box);
}

int Area(const DluRect& rect)
{
    return rect.cx * rect.cy;
}

} // namespace

std::string_view ControlLabel(const DialogTemplate& dialog, const ControlTemplate& control)
{
    const ControlTemplate* label = nullptr;
    const ControlTemplate* group = nullptr;
    for (const ControlTemplate& other : dialog.controls) {
        if (other.text.empty())
            continue;
        if (other.kind == ControlKind::Static && IsLabelOnLeft(other.rect, control.rect)) {
            // The nearest label is the one whose right edge is furthest right; on a tie the
            // earlier one in the template stays.
            if (label == nullptr || Right(other.rect) > Right(label->rect))
                label = &other;
        } else if (other.kind == ControlKind::GroupBox && Surrounds(other.rect, control.rect)) {
            // Of nested boxes the innermost has the smallest area.
            if (group == nullptr || Area(other.rect) < Area(group->rect))
                group = &other;
        }
    }
    if (label != nullptr)
        return label->text;
    return group != nullptr ? group->text : std::string_view();
}

} // namespace tarnwick
