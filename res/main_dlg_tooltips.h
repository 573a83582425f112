/*
 * Pairs control numbers of the main dialog with their help texts in one constant array, shared by
 * every source file that includes it. The table is sparse: kBrowseButton, for one, has no entry,
 * so a lookup must allow for finding nothing.
 */
#pragma once

#include "res/main_dlg_controls.h"

#include <array>
#include <string_view>

namespace tarnwick {

struct ControlTooltip {
    int id;
    // Views a string literal, so it needs no owner. Literals written side by side join into one
    // text, as in the kFileList entry.
    std::string_view text; // UTF-8
};

// What a control of the main dialog does, where its label leaves it open.
inline constexpr std::array kMainDlgTooltips {
    ControlTooltip {MainDlgControl::kAddStringEdit,
                    "出力ファイル名の末尾に付ける文字です。例: 「_v1」なら take1.wav → take1_v1.ogg"},
    ControlTooltip {
        MainDlgControl::kEnablePathCheck,
        "チェックすると出力ファイルを下のフォルダに書き込みます。外すと入力ファイルと同じフォルダに書き込みます"},
    ControlTooltip {MainDlgControl::kFolderEdit,
                    "出力ファイルを書き込むフォルダです。フォルダやその中のファイルをドロップしても指定できます"},
    ControlTooltip {MainDlgControl::kEnableSubCheck,
                    "フォルダをドロップしたとき、そのサブフォルダにあるWAVファイルもリストに加えます"},
    ControlTooltip {
        MainDlgControl::kFileList,
        "変換するWAVファイルです。ファイルやフォルダをここにドロップするか、Ctrl+O（フォルダは Ctrl+Shift+O）"
        "で選ぶか、Tarnwick PATH... と起動して追加します"},
    ControlTooltip {MainDlgControl::kQualitySlider,
                    "Vorbisの品質（-0.10～1.00）です。高いほど音が良く、ファイルが大きくなります"},
};

} // namespace tarnwick
