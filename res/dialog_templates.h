#pragma once

#include <span>
#include <string_view>

// Dialog layouts kept as data: every control with its number, kind, text,
// style flags and place in dialog units, in tab order.

constexpr int kMainDialogId = 102;
constexpr int kResultDialogId = 129;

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
    TabStop = 1u << 0,
    Centered = 1u << 1,
    Sunken = 1u << 2,
    ReadOnly = 1u << 3,
    MultiLine = 1u << 4,
    AutoHScroll = 1u << 5,
    AutoVScroll = 1u << 6,
    HScrollBar = 1u << 7,
    VScrollBar = 1u << 8,
    Border = 1u << 9,
    ClientEdge = 1u << 10,
    AcceptFiles = 1u << 11,
    Sort = 1u << 12,
    Notify = 1u << 13,
    NoIntegralHeight = 1u << 14,
    ReportView = 1u << 15,
    NoLabelWrap = 1u << 16,
    AutoTicks = 1u << 17,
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
    std::string_view text;  // UTF-8
    unsigned style;         // ControlStyle flags
    DluRect rect;

    bool Has(unsigned flag) const { return (style & flag) == flag; }
};

struct DialogTemplate {
    int id;
    std::string_view caption;  // UTF-8
    std::string_view fontFamily;
    int fontPointSize;
    int cx;
    int cy;
    std::span<const ControlTemplate> controls;
};

// The template with the given number, or nullptr when there is none.
const DialogTemplate* FindDialogTemplate(int id);
