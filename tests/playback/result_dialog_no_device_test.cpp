#include "res/result_dialog_controls.h"
#include "tests/playback/result_dialog_driver.h"
#include "tests/playback/wave_session.h"
#include "tests/support/file_bytes.h"
#include "tests/support/ogg_tone.h"
#include "tests/support/temp_dir.h"
#include "winsys/application_name.h"
#include "winsys/list_box.h"

#include <QtTest>

namespace tarnwick {

using namespace ResultDlgControl;

namespace {

enum class Request { PlayButton, PlayButtonWithoutSelection, DoubleClick };

} // namespace

} // namespace tarnwick

// Has to stand at global scope and after the enum, which is why the namespace is closed and
// reopened around it. Qt Test needs it to keep a Request in a data column.
Q_DECLARE_METATYPE(tarnwick::Request)

namespace tarnwick {

// OpenAL Soft is set up here with a wave backend that has no file, so no
// device can be opened.
class ResultDialogNoDeviceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void warnsOnceAndRefusesToPlay_data();
    void warnsOnceAndRefusesToPlay();
};

void ResultDialogNoDeviceTest::initTestCase()
{
    // A failure here makes Qt Test skip the test functions, so nothing is played without this
    // check.
    const testing::AssertionResult shielded = SoundCardIsShielded();
    QVERIFY2(static_cast<bool>(shielded), shielded.message());
}

void ResultDialogNoDeviceTest::warnsOnceAndRefusesToPlay_data()
{
    QTest::addColumn<Request>("request");
    QTest::newRow("Play button") << Request::PlayButton;
    QTest::newRow("Play button, nothing selected") << Request::PlayButtonWithoutSelection;
    QTest::newRow("double-click") << Request::DoubleClick;
}

void ResultDialogNoDeviceTest::warnsOnceAndRefusesToPlay()
{
    QFETCH(Request, request);
    TempDir dir;
    const std::string tone = dir.File("tone.ogg");
    WriteBytes(tone, EncodeOggTone({.frames = 4410}));
    MessageLog messages;
    QWidget program;
    program.show();
    auto dialog = ShowResultDialog({tone, dir.File("other.ogg")}, "/rec/x.wavを変換できませんでした\r\n", &program);

    QCOMPARE(messages.Texts(), QStringList {QStringLiteral("DirectSoundが初期化できなかったんで、再生できないです")});
    // Shown before the dialog is on screen: over the window that opened it.
    const MessageRecord warning = messages.Records().front();
    QCOMPARE(warning.owner, &program);
    QCOMPARE(warning.caption, ApplicationName().toStdString());
    QCOMPARE(warning.icon, QMessageBox::NoIcon);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->DlgItem<CListBox>(kOutputList)->count(), 2);
    QCOMPARE(dialog->GetDlgItemText(kLogEdit), QStringLiteral("/rec/x.wavを変換できませんでした\n"));

    switch (request) {
    case Request::PlayButton:
        SelectOutput(*dialog, tone);
        ClickDlgButton(*dialog, kPlayButton);
        break;
    case Request::PlayButtonWithoutSelection:
        ClickDlgButton(*dialog, kPlayButton);
        break;
    case Request::DoubleClick:
        DoubleClickOutput(*dialog, tone);
        break;
    }
    QCOMPARE(messages.Texts(),
             QStringList({QStringLiteral("DirectSoundが初期化できなかったんで、再生できないです"),
                          QStringLiteral("DirectSoundが初期化されていません")}));
    QCOMPARE(messages.Records().back().owner, dialog.get());
}

} // namespace tarnwick

// Supplies main with a QApplication. The moc include must follow the class, since Q_OBJECT is used
// in a source file.
QTEST_MAIN(tarnwick::ResultDialogNoDeviceTest)
#include "result_dialog_no_device_test.moc"
