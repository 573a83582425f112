#pragma once

#include "engine/files/native_path.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/main_dlg_session.h"
#include "winsys/message_box.h"

#include <QProgressBar>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tarnwick {

// Generous: the sanitizer build on a loaded machine is slow.
constexpr int kBatchTimeoutMs = 60000;

struct Source {
    const char* name;
    WavFormat format;
    size_t frames;
};

inline const Source kStereo {"take1.wav", {.channels = 2, .sampleRate = 44100}, 4410};
inline const Source kMono {"take2.wav", {.channels = 1, .sampleRate = 22050}, 3000};
inline const Source kEightBit {"bad.wav", {.channels = 1, .sampleRate = 8000, .bitsPerSample = 8}, 800};

// Writes the source, a tone, into the folder under its name.
void WriteSource(const std::filesystem::path& folder, const Source& source);

// A message box as the test saw it, with what the dialog showed meanwhile.
struct SeenMessage {
    MessageRecord record;
    QString status;
    // In whole rows.
    int progress;
};

// What the result dialog was given and showed.
struct SeenResult {
    std::vector<std::string> outputs;
    std::string log;
    QStringList listed;
    QString logShown;
};

// One press of 変換 on the session's dialog: records the message boxes
// shown meanwhile and the result dialog, which it closes once seen.
class ConvertRun {
public:
    explicit ConvertRun(MainDlgSession& session);

    // Presses 変換 and waits for the batch, which runs beside the event
    // loop, to end.
    [[nodiscard]] bool Press();

    void Click() const;
    [[nodiscard]] bool WaitForEnd() const;

    QWidget* Button() const;
    QString ButtonText() const;
    QProgressBar& Progress() const;
    QString Status() const;
    // The bar's value for that many rows of the list.
    int Units(int rows) const;

    std::vector<SeenMessage> messages;
    std::optional<SeenResult> result;
    std::function<void()> onMessage;

private:
    MainDlgSession& m_session;
    ScopedMessageInterceptor m_interceptor;
    QTimer m_resultWatch;
};

// The ways to stop a batch, or a convert command waiting for the list, as
// a QTest data column "way": the stop button, the 終了 button, Esc in the
// list and the close box.
void AddStopWays();
void StopBy(const QString& way, MainDlgSession& session);

// Turns writing into the output folder on or off and sets the folder's text.
void SetOutputFolder(MainDlgSession& session, bool enabled, const QString& folder);

} // namespace tarnwick
