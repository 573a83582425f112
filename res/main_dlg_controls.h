#pragma once

namespace tarnwick {

// The numbers of the main dialog's controls: its template in
// res/dialog_templates.cpp and the dialog find them by these; "終了" is
// IDCANCEL.
namespace MainDlgControl {
inline constexpr int kAddStringEdit = 1000;
inline constexpr int kEnablePathCheck = 1001;
inline constexpr int kFolderEdit = 1002;
inline constexpr int kBrowseButton = 1003;
inline constexpr int kEnableSubCheck = 1004;
inline constexpr int kFileList = 1005;
inline constexpr int kDeleteButton = 1006;
inline constexpr int kClearButton = 1007;
inline constexpr int kProgress = 1008;
inline constexpr int kStatusText = 1009;
inline constexpr int kQualityText = 1010;
inline constexpr int kConvertButton = 1011;
inline constexpr int kQualitySlider = 1013;
// The options beyond the design's controls (1014 is the result dialog's).
inline constexpr int kKeepTagsCheck = 1015;
inline constexpr int kKeepTreeCheck = 1016;
inline constexpr int kSkipExistingCheck = 1017;
} // namespace MainDlgControl

} // namespace tarnwick
