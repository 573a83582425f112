#pragma once

namespace tarnwick {

// The numbers of the result dialog's controls: its template in
// res/dialog_templates.cpp and the dialog find them by these; "OK" is
// IDCANCEL.
namespace ResultDlgControl {
inline constexpr int kLoopCheck = 1001;
inline constexpr int kPlayButton = 1003;
inline constexpr int kOutputList = 1005;
inline constexpr int kLogEdit = 1012;
inline constexpr int kStopButton = 1014;
} // namespace ResultDlgControl

} // namespace tarnwick
