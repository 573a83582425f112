/*
 * Keeps the layouts of the two dialogs as compile-time tables and finds one by its number. Each
 * control array has static storage, and a DialogTemplate only views its array through a span, so a
 * template handed out stays valid for the whole run and nobody frees it. Position on screen comes
 * from each entry's rectangle, while the order of entries decides where Tab goes next; moving a
 * line therefore changes keyboard order without moving the control.
 */
#include "res/dialog_templates.h"

#include "res/main_dlg_controls.h"
#include "res/result_dialog_controls.h"

#include <array>

namespace tarnwick {

namespace {

using namespace ControlStyle;

// The Latin letters here are full-width characters, so the name retyped in ASCII would be a
// different string.
constexpr std::string_view kDialogFont = "ＭＳ Ｐゴシック";

namespace MainControls {
using namespace MainDlgControl;
// Group boxes are plain entries with no link to the controls drawn inside them; only the
// coordinates make them belong together. The "出力先" box covers x 5 to 225 and y 240 to 305, and its
// browse button ends at x 220, y 299. Moving a box means moving its contents too.
constexpr std::array kAll {
    ControlTemplate {IDCANCEL, ControlKind::PushButton, "終了", TabStop, {10, 380, 345, 14}},
    ControlTemplate {kAddStringEdit, ControlKind::Edit, "", TabStop, {55, 326, 80, 14}},
    ControlTemplate {kNoControlId, ControlKind::Static, "追加文字", Centered | Sunken, {10, 326, 40, 14}},
    ControlTemplate {kEnablePathCheck, ControlKind::CheckBox, "出力先指定", TabStop, {10, 250, 85, 10}},
    ControlTemplate {kFolderEdit, ControlKind::Edit, "", TabStop | AcceptFiles, {10, 266, 210, 14}},
    ControlTemplate {kBrowseButton, ControlKind::PushButton, "変更", TabStop, {170, 285, 50, 14}},
    ControlTemplate {kNoControlId,
                     ControlKind::Static,
                     "ファイルをドロップしてください\nフォルダをドロップするとフォルダ内のファイルをリストアップします",
                     None,
                     {10, 15, 295, 20}},
    ControlTemplate {kEnableSubCheck, ControlKind::CheckBox, "サブフォルダも検索する", TabStop, {10, 170, 120, 10}},
    ControlTemplate {kFileList, ControlKind::ListView, "List1", TabStop | AcceptFiles, {10, 45, 340, 120}},
    ControlTemplate {kNoControlId, ControlKind::GroupBox, "ファイルリスト", None, {5, 5, 350, 230}},
    ControlTemplate {kNoControlId, ControlKind::GroupBox, "出力先", None, {5, 240, 220, 65}},
    ControlTemplate {kNoControlId, ControlKind::GroupBox, "出力設定", None, {5, 310, 350, 60}},
    ControlTemplate {kDeleteButton, ControlKind::PushButton, "削除", TabStop, {300, 170, 50, 14}},
    ControlTemplate {kClearButton, ControlKind::PushButton, "クリア", TabStop, {245, 170, 50, 14}},
    ControlTemplate {kProgress, ControlKind::ProgressBar, "Progress1", None, {10, 200, 340, 6}},
    ControlTemplate {kStatusText, ControlKind::Static, "", Centered | Sunken, {10, 190, 340, 8}},
    ControlTemplate {kConvertButton, ControlKind::PushButton, "変換", TabStop, {10, 215, 340, 14}},
    ControlTemplate {kNoControlId, ControlKind::Static, "品質", Centered | Sunken, {10, 345, 40, 14}},
    ControlTemplate {kQualityText, ControlKind::Edit, "", TabStop | ReadOnly, {55, 345, 80, 14}},
    ControlTemplate {kQualitySlider, ControlKind::Trackbar, "Slider1", TabStop | AutoTicks, {140, 345, 210, 14}},
    // The options beyond the design, in the free place right of "出力先"
    // and last in the tab order.
    ControlTemplate {kNoControlId, ControlKind::GroupBox, "オプション", None, {230, 240, 125, 65}},
    ControlTemplate {kKeepTagsCheck, ControlKind::CheckBox, "タグとループ位置を保つ", TabStop, {235, 252, 115, 10}},
    ControlTemplate {kKeepTreeCheck, ControlKind::CheckBox, "フォルダ構成を保つ", TabStop, {235, 266, 115, 10}},
    ControlTemplate {kSkipExistingCheck,
                     ControlKind::CheckBox,
                     "既存のファイルはスキップ",
                     TabStop,
                     {235, 280, 115, 10}},
};
} // namespace MainControls

namespace ResultControls {
using namespace ResultDlgControl;
// Control numbers are unique only within one dialog: 1005 is kOutputList here and kFileList in the
// main dialog. The "OK" button carries IDCANCEL, so pressing it ends the dialog with 2, not with
// IDOK.
constexpr std::array kAll {
    ControlTemplate {IDCANCEL, ControlKind::PushButton, "OK", TabStop, {110, 340, 50, 14}},
    ControlTemplate {kNoControlId, ControlKind::GroupBox, "出力ファイルリスト", None, {5, 5, 265, 190}},
    ControlTemplate {kOutputList, ControlKind::ListBox, "", TabStop | Sort, {10, 15, 255, 145}},
    ControlTemplate {kNoControlId, ControlKind::GroupBox, "ログ", None, {5, 210, 265, 115}},
    ControlTemplate {kLogEdit,
                     ControlKind::Edit,
                     "",
                     TabStop | MultiLine | VScrollBar | HScrollBar,
                     {10, 220, 255, 100}},
    ControlTemplate {kPlayButton, ControlKind::PushButton, "再生", TabStop, {160, 170, 50, 14}},
    ControlTemplate {kNoControlId, ControlKind::Static, "※ダブルクリックで再生できます", None, {10, 180, 130, 8}},
    ControlTemplate {kLoopCheck, ControlKind::CheckBox, "連続再生", TabStop, {10, 165, 95, 10}},
    ControlTemplate {kStopButton, ControlKind::PushButton, "停止", TabStop, {215, 170, 50, 14}},
};
} // namespace ResultControls

// After the font come its point size, then the dialog's width and height. The lowest button of the
// main dialog ends at 380 + 14 = 394 of 405, that of the result dialog at 340 + 14 = 354 of 365.
constexpr std::array kDialogs {
    DialogTemplate {kMainDialogId, "Tarnwick", kDialogFont, 9, 363, 405, MainControls::kAll},
    DialogTemplate {kResultDialogId, "結果", kDialogFont, 9, 274, 365, ResultControls::kAll},
};

} // namespace

const DialogTemplate* FindDialogTemplate(int id)
{
    // Iterates by reference because the address of the element is returned; a copy would be gone
    // after the return.
    for (const DialogTemplate& dialog : kDialogs) {
        if (dialog.id == id)
            return &dialog;
    }
    // A number such as 128 matches no entry and ends here, so callers have to test the pointer
    // before using it.
    return nullptr;
}

} // namespace tarnwick
