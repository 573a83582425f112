#pragma once

#include "engine/vorbis/encoder.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/recorded_message_printer.h"
#include "tests/support/wav_builder.h"

#include <string>
#include <vector>

namespace tarnwick {

// What the encoder's failure tests share: the messages, a good input and
// the output found in the way.
constexpr float kQuality = 0.4f;
inline const RecordedMessage kInputNotOpened {"入力ファイルが開けません", "エラー", MessageIcon::Error};
inline const RecordedMessage kNot16Bit {"16bitのデータしか対応していません", "警告", MessageIcon::Warning};
inline const RecordedMessage kSetupFailed {"エンコーダーの初期化に失敗しました", "エラー", MessageIcon::Error};
inline const RecordedMessage kOutputNotCreated {"出力ファイルの作成に失敗しました", "エラー", MessageIcon::Error};
inline const RecordedMessage kOutputNotWritten {"出力ファイルの書き込みに失敗しました", "エラー", MessageIcon::Error};
inline const RecordedMessage kInputNotRead {"入力ファイルの読み込みに失敗しました", "エラー", MessageIcon::Error};

inline const Bytes kGoodInput =
    CommonWav({}, Interleave({Tone(88200, 440, 44100, 8000), Tone(88200, 550, 44100, 8000)}));
inline const Bytes kOldOutput(777, 'o');

// The message about a file: its path as the program's text, and the reason.
inline RecordedMessage About(RecordedMessage message, const std::string& path, int systemError, FileFault fault = {})
{
    message.file = FailedFile {path, systemError, std::move(fault)};
    return message;
}

} // namespace tarnwick
