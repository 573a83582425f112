#pragma once

#include "tests/playback/recording.h"
#include "tests/support/temp_dir.h"
#include "ui/result_dialog/result_dialog.h"

#include <QObject>

#include <memory>
#include <string>

namespace tarnwick {

constexpr double kRate = 44100.0;

bool EndedInSilence(const Recording& recording);

// Waits until the recording holds this much sound.
bool WaitForSound(double seconds);

// The result dialog over a device whose recording shows what it played.
class ResultDialogRecordingTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();

protected:
    // A stereo tone of one frequency in the scratch folder.
    std::string Tone(const std::string& name, double frequency, double seconds);

    // Destroys the dialog, which closes the device and with it the recording.
    static Recording CloseAndRecord(std::unique_ptr<CResultDlg>& dialog);

    // Closes the dialog while it plays. The recording's length just before
    // is sound the device had played by then; the sound must reach it.
    static void VerifySoundsUntilClosed(std::unique_ptr<CResultDlg>& dialog);

    TempDir m_dir;
};

} // namespace tarnwick
