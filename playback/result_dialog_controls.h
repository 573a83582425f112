#pragma once

// Numbers of the result dialog's controls; "OK" is IDCANCEL.
namespace ResultDlgControl {
constexpr int kLoopCheck = 1001;
constexpr int kPlayButton = 1003;
constexpr int kOutputList = 1005;
constexpr int kLogEdit = 1012;
constexpr int kStopButton = 1014;
}  // namespace ResultDlgControl
