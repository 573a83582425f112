#include "res/dialog_templates.h"

#include <array>

namespace {

using namespace ControlStyle;

constexpr std::string_view kDialogFont = "ＭＳ Ｐゴシック";

constexpr std::array kMainControls{
    ControlTemplate{2, ControlKind::PushButton, "終了", TabStop, {10, 380, 345, 14}},
    ControlTemplate{1000, ControlKind::Edit, "", TabStop | Border | AutoHScroll, {55, 326, 80, 14}},
    ControlTemplate{kNoControlId, ControlKind::Static, "追加文字", Centered | Sunken, {10, 326, 40, 14}},
    ControlTemplate{1001, ControlKind::CheckBox, "出力先指定", TabStop, {10, 250, 85, 10}},
    ControlTemplate{1002, ControlKind::Edit, "", TabStop | Border | AutoHScroll | AcceptFiles, {10, 266, 210, 14}},
    ControlTemplate{1003, ControlKind::PushButton, "変更", TabStop, {170, 285, 50, 14}},
    ControlTemplate{kNoControlId, ControlKind::Static,
                    "ファイルをドロップしてください\nフォルダをドロップするとフォルダ内のファイルをリストアップします",
                    None, {10, 15, 295, 20}},
    ControlTemplate{1004, ControlKind::CheckBox, "サブフォルダも検索する", TabStop, {10, 170, 120, 10}},
    ControlTemplate{1005, ControlKind::ListView, "List1",
                    TabStop | Border | ReportView | NoLabelWrap | ClientEdge | AcceptFiles, {10, 45, 340, 120}},
    ControlTemplate{kNoControlId, ControlKind::GroupBox, "ファイルリスト", None, {5, 5, 350, 230}},
    ControlTemplate{kNoControlId, ControlKind::GroupBox, "出力先", None, {5, 240, 220, 65}},
    ControlTemplate{kNoControlId, ControlKind::GroupBox, "出力設定", None, {5, 310, 350, 60}},
    ControlTemplate{1006, ControlKind::PushButton, "削除", TabStop, {300, 170, 50, 14}},
    ControlTemplate{1007, ControlKind::PushButton, "クリア", TabStop, {245, 170, 50, 14}},
    ControlTemplate{1008, ControlKind::ProgressBar, "Progress1", Border | ClientEdge, {10, 200, 340, 6}},
    ControlTemplate{1009, ControlKind::Static, "", Centered | Sunken, {10, 190, 340, 8}},
    ControlTemplate{1011, ControlKind::PushButton, "変換", TabStop, {10, 215, 340, 14}},
    ControlTemplate{kNoControlId, ControlKind::Static, "品質", Centered | Sunken, {10, 345, 40, 14}},
    ControlTemplate{1010, ControlKind::Edit, "", TabStop | Border | ReadOnly, {55, 345, 80, 14}},
    ControlTemplate{1013, ControlKind::Trackbar, "Slider1", TabStop | AutoTicks, {140, 345, 210, 14}},
};

constexpr std::array kResultControls{
    ControlTemplate{2, ControlKind::PushButton, "OK", TabStop, {110, 340, 50, 14}},
    ControlTemplate{kNoControlId, ControlKind::GroupBox, "出力ファイルリスト", None, {5, 5, 265, 190}},
    ControlTemplate{1005, ControlKind::ListBox, "",
                    TabStop | Notify | Sort | NoIntegralHeight | VScrollBar | Border, {10, 15, 255, 145}},
    ControlTemplate{kNoControlId, ControlKind::GroupBox, "ログ", None, {5, 210, 265, 115}},
    ControlTemplate{1012, ControlKind::Edit, "",
                    TabStop | MultiLine | AutoVScroll | AutoHScroll | VScrollBar | HScrollBar | Border,
                    {10, 220, 255, 100}},
    ControlTemplate{1003, ControlKind::PushButton, "再生", TabStop, {160, 170, 50, 14}},
    ControlTemplate{kNoControlId, ControlKind::Static, "※ダブルクリックで再生できます", None, {10, 180, 130, 8}},
    ControlTemplate{1001, ControlKind::CheckBox, "連続再生", TabStop, {10, 165, 95, 10}},
    ControlTemplate{1014, ControlKind::PushButton, "停止", TabStop, {215, 170, 50, 14}},
};

constexpr std::array kDialogs{
    DialogTemplate{kMainDialogId, "Tarnwick", kDialogFont, 9, 363, 405, kMainControls},
    DialogTemplate{kResultDialogId, "結果", kDialogFont, 9, 274, 365, kResultControls},
};

}  // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id)
            return &dialog;
    }
    return nullptr;
}
