// Opens the main dialog with a few dropped WAV files, converts them (one
// fails), and saves pictures of the main dialog and of the result dialog,
// in the language of the locale, their names ending in the suffix:
//   tarnwick_screenshots <folder for the PNG files> <music folder> [suffix]
// The recordings are made in the music folder (a user's ~/Music, say, so
// that the pictures show what a user would see), the outputs go to its Ogg/.
#include "i18n/program_text.h"
#include "i18n/qt_catalogue.h"
#include "res/main_dlg_controls.h"
#include "tests/support/pcm_signals.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/main_dlg_session.h"
#include "ui/result_dialog/result_dialog.h"
#include "winsys/message_box.h"

#include <QApplication>
#include <QLocale>
#include <QSlider>
#include <QTimer>
#include <QtTest>

#include <cstdio>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// The sample count covers all channels: half a second of 44100 Hz stereo is 22050 frames, so 44100
// samples are asked of Tone.
void WriteTone(const fs::path& path, WavFormat format, double seconds)
{
    // The cast drops a partial frame: 0.5 s at 11025 Hz is 5512.5, which becomes 5512.
    const size_t frames = static_cast<size_t>(seconds * format.sampleRate);
    WriteFile(path, CommonWav(format, Tone(frames * format.channels, 440, format.sampleRate, 6000)));
}

// Draws the widget into a pixmap and lets the file suffix choose the image format. The returned
// flag ends up in the exit status.
bool Save(QWidget& widget, const QString& path)
{
    const bool saved = widget.grab().save(path);
    std::fprintf(saved ? stdout : stderr, "%s %s\n", saved ? "wrote" : "could not write", qPrintable(path));
    return saved;
}

} // namespace

} // namespace tarnwick

int main(int argc, char** argv)
{
    using namespace tarnwick;
    QApplication application(argc, argv);
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <folder for the PNG files> <music folder> [suffix]\n", argv[0]);
        return 2;
    }
    SetProgramLanguage(QLocale::system());
    const auto qtTexts = InstallQtCatalogue(QLocale::system());
    const QString pictures = QString::fromLocal8Bit(argv[1]);
    const fs::path music = argv[2];
    const QString suffix = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();

    MainDlgSession session;
    const fs::path recordings = music / "Field recordings";
    fs::create_directories(recordings / "2026-11 Harbour concert");
    fs::create_directories(music / "Ogg");
    WriteTone(recordings / "dawn chorus.wav", {.channels = 2, .sampleRate = 44100}, 0.5);
    WriteTone(recordings / "interview Mika.wav", {.channels = 1, .sampleRate = 22050}, 0.5);
    WriteTone(recordings / "2026-11 Harbour concert/encore.wav", {.channels = 2, .sampleRate = 48000}, 0.5);
    WriteTone(recordings / "old cassette.wav", {.channels = 1, .sampleRate = 11025, .bitsPerSample = 8}, 0.5);
    session.DropOnList({QString::fromStdString(recordings.string())});
    session.dlg().SetDlgItemText(MainDlgControl::kFolderEdit, QString::fromStdString((music / "Ogg").string() + "/"));
    session.dlg().SetDlgItemText(MainDlgControl::kAddStringEdit, QStringLiteral("_hq"));
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(60);
    if (!QTest::qWaitForWindowExposed(&session.dlg()))
        return 1;

    // The failing file's message is not part of the pictures.
    const ScopedMessageInterceptor quiet([](const MessageRecord&) {});
    bool resultSaved = false;
    QTimer resultWatch;
    resultWatch.setInterval(10);
    QObject::connect(&resultWatch, &QTimer::timeout, [&] {
        auto* result = qobject_cast<CResultDlg*>(QApplication::activeModalWidget());
        if (result == nullptr)
            return;
        const bool exposed = QTest::qWaitForWindowExposed(result);
        resultSaved =
            exposed && Save(*result, pictures + QStringLiteral("/result-dialog") + suffix + QStringLiteral(".png"));
        result->reject();
    });
    resultWatch.start();
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return !session.dlg().IsBatchRunning(); }, 60000))
        return 1;
    const bool mainSaved =
        Save(session.dlg(), pictures + QStringLiteral("/main-dialog") + suffix + QStringLiteral(".png"));
    return mainSaved && resultSaved ? 0 : 1;
}
