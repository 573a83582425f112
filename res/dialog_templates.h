#pragma once

#include <span>
#include <string_view>

namespace tarnwick {

// Dialog layouts kept as data: every control with its number, kind, text,
// style flags and place in dialog units, in tab order. The numbers of each
// dialog's controls are in res/main_dlg_controls.h and
// res/result_dialog_controls.h.

constexpr int kMainDialogId = 102;
constexpr int kResultDialogId = 129;

// The commands that end a dialog; a button carrying one of these numbers
// ends it with that result.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;

// Controls that carry no number.
constexpr int kNoControlId = -1;

enum class ControlKind {
    PushButton,
    Edit,
    Static,
    CheckBox,
    GroupBox,
    ListView,
    ProgressBar,
    Trackbar,
    ListBox,
};

namespace ControlStyle {
enum : unsigned {
    None = 0,
    TabStop = 1u << 0, // reached with Tab
    Centered = 1u << 1, // static text centred
    Sunken = 1u << 2, // static text in a sunken frame
    ReadOnly = 1u << 3, // edit shown but not typed in
    MultiLine = 1u << 4, // edit of several lines, not wrapped
    HScrollBar = 1u << 5, // multi-line edit: this scroll bar always shown
    VScrollBar = 1u << 6, // likewise
    AcceptFiles = 1u << 7, // takes dropped files; the only controls that take drops
    Sort = 1u << 8, // list box kept in order
    AutoTicks = 1u << 9, // trackbar with a tick at every position
};
}

struct DluRect {
    int x;
    int y;
    int cx;
    int cy;
};

struct ControlTemplate {
    int id;
    ControlKind kind;
    std::string_view text; // UTF-8
    unsigned style; // ControlStyle flags
    DluRect rect;

    bool Has(unsigned flag) const { return (style & flag) == flag; }
};

struct DialogTemplate {
    int id;
    std::string_view caption; // UTF-8
    std::string_view fontFamily;
    int fontPointSize;
    int cx;
    int cy;
    std::span<const ControlTemplate> controls;
};

// The template with the given number, or nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int id);

} // namespace tarnwick
