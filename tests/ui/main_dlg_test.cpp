/*
 * Drives the main dialog through its controls and checks both what it shows and what it leaves in
 * its settings file. Most tests open a session over a temporary folder, optionally with settings
 * bytes, act by key, click, slider or drop, and then read the controls. Tests of saving end the
 * dialog first and load the file afterwards, with a watch counting the writes in between. Modal
 * folder dialogs are answered by a handler registered before the click that opens them.
 */
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSlider>
#include <QtTest>

#include "tests/support/drop_events.h"
#include "tests/ui/file_write_watch.h"
#include "tests/ui/main_dlg_session.h"
#include "tests/ui/modal_driver.h"
#include "tests/support/temp_dir.h"
#include "res/main_dlg_controls.h"
#include "ui/folder_tree_dialog.h"
#include "ui/settings.h"
#include "tests/support/wav_builder.h"

namespace tarnwick {

namespace {

// The section line "[設定]" as the file stores it, in CP932.
const std::string kSectionLine = "[\x90\xdd\x92\xe8]\r\n";

// "-0.10 (64 Kpbs)": the quality with two decimals and a bitrate figure.
const QRegularExpression kQualityTextPattern(QStringLiteral("^(-?\\d\\.\\d\\d) \\((\\d+) Kpbs\\)$"));

QString QualityShown(const MainDlgSession& session)
{
    return session.Item<QLineEdit>(MainDlgControl::kQualityText)->text();
}

// Slider positions are hundredths shifted by ten: position 0 is -0.10, 10 is 0.00, 50 is 0.40 and
// 110 is 1.00.
QString ExpectedQuality(int position)
{
    return QString::number((position - 10) / 100.0, 'f', 2);
}
} // namespace

class MainDlgTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithDefaultsWithoutUsableSettings_data();
    void startsWithDefaultsWithoutUsableSettings();
    void sliderPositionShowsQuality_data();
    void sliderPositionShowsQuality();
    void keysMoveSliderAndText_data();
    void keysMoveSliderAndText();
    void loadsSettingsIntoControls_data();
    void loadsSettingsIntoControls();
    void savesOnEachEnding_data();
    void savesOnEachEnding();
    void enterEndsNothing_data();
    void enterEndsNothing();
    void unwritableSettingsFolderStillEnds();
    void readsOneSettingsFileAndSavesTheOther();
    void unticking1001GreysFolderAndKeepsItsText();
    void subfolderSearchFollowsCheckBox_data();
    void subfolderSearchFollowsCheckBox();
    void onlyListAndFolderBoxTakeDrops_data();
    void onlyListAndFolderBoxTakeDrops();
    void browseSetsFolderOrLeavesIt_data();
    void browseSetsFolderOrLeavesIt();
};

void MainDlgTest::startsWithDefaultsWithoutUsableSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("section line only") << QByteArray::fromStdString(kSectionLine);
    // The length is given because the data contains a NUL, at which the constructor would
    // otherwise stop.
    QTest::newRow("binary garbage") << QByteArray("\xff\xfe\x00\x01[\x90=\r\n\x81", 10);
}

void MainDlgTest::startsWithDefaultsWithoutUsableSettings()
{
    QFETCH(QByteArray, settings);
    // For the first row the string is empty, so the session creates no settings file; the other
    // two rows do have one, without a usable value.
    MainDlgSession session(settings.toStdString());
    CMainDlg& dlg = session.dlg();
    QVERIFY(dlg.IsDlgButtonChecked(MainDlgControl::kEnableSubCheck));
    QVERIFY(dlg.IsDlgButtonChecked(MainDlgControl::kEnablePathCheck));
    QVERIFY(dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
    QVERIFY(dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled());
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), QString());
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), QString());
    // Position 50 is the default that the quality text below is derived from: (50 - 10) / 100 =
    // 0.40.
    QCOMPARE(session.Item<QSlider>(MainDlgControl::kQualitySlider)->value(), 50);
    // libvorbis's nominal figure for quality 0.4, stereo 44.1 kHz.
    QCOMPARE(QualityShown(session), QStringLiteral("0.40 (128 Kpbs)"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tarnwick Ver.1.00"));
    QVERIFY(!dlg.windowIcon().isNull());

    // Range and steps are set by the dialog and relied on elsewhere: the key rows expect steps of
    // 1 and 10, and the settings rows expect clamping to 0 and 110.
    const QSlider& slider = *session.Item<QSlider>(MainDlgControl::kQualitySlider);
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 110);
    QCOMPARE(slider.tickInterval(), 10);
    QCOMPARE(slider.pageStep(), 10);
    QCOMPARE(slider.singleStep(), 1);
    QCOMPARE(session.Item<QLineEdit>(MainDlgControl::kFolderEdit)->maxLength(), 4096);
}

void MainDlgTest::sliderPositionShowsQuality_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("quality");
    QTest::newRow("0") << 0 << "-0.10";
    QTest::newRow("10") << 10 << "0.00";
    QTest::newRow("60") << 60 << "0.50";
    QTest::newRow("110") << 110 << "1.00";
}

void MainDlgTest::sliderPositionShowsQuality()
{
    QFETCH(int, position);
    QFETCH(QString, quality);
    MainDlgSession session;
    // Setting the value by program has to refresh the text too, not just moving the slider by
    // hand.
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(position);
    const QRegularExpressionMatch shown = kQualityTextPattern.match(QualityShown(session));
    QVERIFY2(shown.hasMatch(), qPrintable(QualityShown(session)));
    QCOMPARE(shown.captured(1), quality);
    // The figure grows with the quality: 64 below, 128 at, more above 0.40.
    const int kbps = shown.captured(2).toInt();
    // Position 50 fits neither branch, since its figure is exactly 128. A row for it would fail
    // here and belongs in a check of its own.
    QVERIFY(position < 50 ? kbps > 0 && kbps < 128 : kbps > 128);
}

// A plain QSlider raises its value on Up and Page Up. Here both lower it, and Down and Page Down
// raise it, while Left and Right keep their usual sense. The last two rows hit the ends: 110 stays
// 110, and 5 less a page of 10 stops at 0.
void MainDlgTest::keysMoveSliderAndText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("right") << 50 << int(Qt::Key_Right) << 51;
    QTest::newRow("left") << 50 << int(Qt::Key_Left) << 49;
    QTest::newRow("up") << 50 << int(Qt::Key_Up) << 49;
    QTest::newRow("down") << 50 << int(Qt::Key_Down) << 51;
    QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << 40;
    QTest::newRow("page down") << 50 << int(Qt::Key_PageDown) << 60;
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 50 << int(Qt::Key_End) << 110;
    QTest::newRow("right at the end") << 110 << int(Qt::Key_Right) << 110;
    QTest::newRow("page up near the start") << 5 << int(Qt::Key_PageUp) << 0;
}

void MainDlgTest::keysMoveSliderAndText()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);
    MainDlgSession session;
    QSlider& slider = *session.Item<QSlider>(MainDlgControl::kQualitySlider);
    slider.setValue(start);
    // The key goes straight to the slider, so the window need not be active.
    QTest::keyClick(&slider, Qt::Key(key));
    QCOMPARE(slider.value(), position);
    // Compared up to the opening bracket, which pins the quality but leaves the bitrate figure
    // open.
    QVERIFY(QualityShown(session).startsWith(ExpectedQuality(position) + QStringLiteral(" (")));
}

void MainDlgTest::loadsSettingsIntoControls_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("enableSub");
    QTest::addColumn<bool>("enablePath");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("addString");
    QTest::addColumn<int>("position");
    // Puts the section line in front, so that a row lists just its keys. Keys left out must come
    // up with their defaults: both boxes ticked, both texts empty, position 50.
    const auto file = [](const std::string& lines) { return QByteArray::fromStdString(kSectionLine + lines); };
    QTest::newRow("all five") << file("EnableSub=0\r\nEnablePath=0\r\nPath=/music/out/\r\nAddString=_hq\r\nQuality=70\r\n")
                              << false << false << "/music/out/" << "_hq" << 70;
    // The file stores the slider position, not the quality, so 200 is clamped to 110 and -5 to 0.
    // Text that is not a number reads as 0, unlike a missing key, which gives 50.
    QTest::newRow("quality above the range") << file("Quality=200\r\n") << true << true << "" << "" << 110;
    QTest::newRow("quality below the range") << file("Quality=-5\r\n") << true << true << "" << "" << 0;
    QTest::newRow("quality not a number") << file("Quality=abc\r\n") << true << true << "" << "" << 0;
    // The flag is not limited to 0 and 1; 7 ticks the box.
    QTest::newRow("flag other than 0 or 1") << file("EnableSub=7\r\n") << true << true << "" << "" << 50;
}

void MainDlgTest::loadsSettingsIntoControls()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, enableSub);
    QFETCH(bool, enablePath);
    QFETCH(QString, path);
    QFETCH(QString, addString);
    QFETCH(int, position);
    MainDlgSession session(settings.toStdString());
    CMainDlg& dlg = session.dlg();
    QCOMPARE(dlg.IsDlgButtonChecked(MainDlgControl::kEnableSubCheck), enableSub);
    QCOMPARE(dlg.IsDlgButtonChecked(MainDlgControl::kEnablePathCheck), enablePath);
    // The folder box and its button follow the output folder option from the start, not just after
    // a click.
    QCOMPARE(dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled(), enablePath);
    QCOMPARE(dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled(), enablePath);
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), path);
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), addString);
    QCOMPARE(session.Item<QSlider>(MainDlgControl::kQualitySlider)->value(), position);
    QVERIFY(QualityShown(session).startsWith(ExpectedQuality(position) + QStringLiteral(" (")));

    // What is saved is what the controls hold: the clamped position too.
    QTest::keyClick(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), Qt::Key_Escape);
    // Esc has ended the dialog by now, and ending is what saves. With Quality=200 in the file at
    // the start, 110 is read back here.
    const Settings saved = LoadSettings(session.settingsPath());
    QCOMPARE(saved.quality, position);
    QCOMPARE(saved.path, path.toStdString());
    QCOMPARE(saved.addString, addString.toStdString());
}

// The saves column is an exact count: the close box writes the file twice, the other endings once.
// A change to how closing leads to saving shows up here first.
void MainDlgTest::savesOnEachEnding_data()
{
    QTest::addColumn<QString>("ending");
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("result");
    QTest::newRow("終了 button") << "button" << 1 << IDCANCEL;
    QTest::newRow("Esc") << "esc" << 1 << IDCANCEL;
    QTest::newRow("close box") << "close" << 2 << IDCANCEL;
    QTest::newRow("Enter on the 終了 button") << "enter-button" << 1 << IDCANCEL;
}

void MainDlgTest::savesOnEachEnding()
{
    QFETCH(QString, ending);
    QFETCH(int, saves);
    QFETCH(int, result);
    // Each start value differs from what the test sets later, so a file left as it was cannot
    // pass. EnableSub is absent and must be saved as its default, 1.
    const std::string before = kSectionLine + "AddString=_old\r\nQuality=30\r\n";
    MainDlgSession session(before);
    CMainDlg& dlg = session.dlg();
    // The typed text goes behind what was loaded, which gives "_old_new" and not "_new".
    QTest::keyClicks(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), QStringLiteral("_new"));
    dlg.GetDlgItem(MainDlgControl::kEnablePathCheck)->setFocus();
    // Space toggles the check box, which starts ticked by default, so enablePath is saved as 0.
    QTest::keyClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::Key_Space);
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(90);

    // Created after the session has written its start file and before the dialog ends, so that it
    // counts the dialog's own saves and nothing else.
    FileWriteWatch writes(session.settingsPath());
    if (ending == QLatin1String("button"))
        session.Item<QAbstractButton>(IDCANCEL)->click();
    else if (ending == QLatin1String("esc"))
        QTest::keyClick(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), Qt::Key_Escape);
    else if (ending == QLatin1String("close"))
        dlg.close();
    else {
        // Return presses this button because it has the focus; elsewhere in the dialog the same
        // key ends nothing, as enterEndsNothing() checks.
        dlg.GetDlgItem(IDCANCEL)->setFocus();
        QTest::keyClick(dlg.GetDlgItem(IDCANCEL), Qt::Key_Return);
    }

    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    // Reading the file back, as done next, would not add to the count, since the watch reacts to
    // closed writes and renames.
    QCOMPARE(writes.Count(), saves);
    const Settings saved = LoadSettings(session.settingsPath());
    QCOMPARE(saved.addString, std::string("_old_new"));
    QCOMPARE(saved.enablePath, 0);
    QCOMPARE(saved.enableSub, 1);
    QCOMPARE(saved.quality, 90);
}

// The last column tells whether the key should press クリア and so empty the list. In the other rows
// the list must keep its file.
void MainDlgTest::enterEndsNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("pressesButton");
    QTest::newRow("Enter in the append box") << MainDlgControl::kAddStringEdit << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter in the append box") << MainDlgControl::kAddStringEdit << int(Qt::Key_Enter) << false;
    QTest::newRow("Enter in the folder box") << MainDlgControl::kFolderEdit << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the output-folder option") << MainDlgControl::kEnablePathCheck << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the subfolder option") << MainDlgControl::kEnableSubCheck << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in the list") << MainDlgControl::kFileList << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in the quality text") << MainDlgControl::kQualityText << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the slider") << MainDlgControl::kQualitySlider << int(Qt::Key_Return) << false;
    // A push button with the focus is still pressed.
    QTest::newRow("Enter on クリア") << MainDlgControl::kClearButton << int(Qt::Key_Return) << true;
    QTest::newRow("Space on クリア") << MainDlgControl::kClearButton << int(Qt::Key_Space) << true;
}

// Enter confirms what was typed: the dialog stays, with it, and saves nothing.
void MainDlgTest::enterEndsNothing()
{
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(bool, pressesButton);
    MainDlgSession session;
    // The list needs an entry, or an empty list at the end could not show that the clear button
    // was pressed.
    WriteFile(session / "take1.wav", CommonWav({}, std::vector<int16_t>(64, 0)));
    QVERIFY(session.DropOnList({"take1.wav"}));
    CMainDlg& dlg = session.dlg();
    dlg.activateWindow();
    // Keyboard focus takes effect in an active window, so this wait comes before setFocus() and
    // the key.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClicks(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), QStringLiteral("_v1"));
    QWidget* focused = dlg.GetDlgItem(control);
    focused->setFocus();

    // The settings file does not exist yet, but its folder does, and the folder is what gets
    // watched. Were it missing, Count() would return -1 and the comparison with 0 would fail.
    FileWriteWatch writes(session.settingsPath());
    // Qt marks the keypad's Enter with a modifier, so the row for it sends one as a real keypad
    // would.
    QTest::keyClick(focused, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QVERIFY(dlg.isVisible());
    QCOMPARE(writes.Count(), 0);
    QVERIFY(!std::filesystem::exists(session.settingsPath()));
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), QStringLiteral("_v1"));
    // One comparison covers both kinds of row: the list is empty exactly when a button press was
    // expected.
    QCOMPARE(session.ColumnTexts(0).isEmpty(), pressesButton);
}

// An installed program's user: the shared file beside the program gives the
// first settings, the user's own file takes the saves.
void MainDlgTest::readsOneSettingsFileAndSavesTheOther()
{
    const TempDir dir;
    const std::string shared = kSectionLine + "AddString=_shared\r\nQuality=70\r\n";
    WriteBytes(dir.File("shared.ini"), shared);
    // The first path takes the saves and the second supplies the start values. Nothing here
    // creates the folder "own", so saving has to.
    CMainDlg dlg(nullptr, SettingsFiles{dir.File("own/Tarnwick.ini"), dir.File("shared.ini")});
    dlg.show();
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), QStringLiteral("_shared"));
    QCOMPARE(dlg.DlgItem<QSlider>(MainDlgControl::kQualitySlider)->value(), 70);

    dlg.close();

    // Compared byte for byte, so even a rewrite that changes just line ends in the shared file
    // would fail.
    QCOMPARE(ReadBytes(dir.File("shared.ini")), shared);
    const Settings saved = LoadSettings(dir.File("own/Tarnwick.ini"));
    QCOMPARE(saved.addString, std::string("_shared"));
    QCOMPARE(saved.quality, 70);
}

void MainDlgTest::unwritableSettingsFolderStillEnds()
{
    MainDlgSession session;
    // Removed after the dialog has started, so that start-up is normal and only the save at the
    // end meets the obstacle.
    std::filesystem::remove_all(session / "settings");
    // A file where the settings folder should be: nothing can be saved there.
    WriteFile(session / "settings", Bytes{'x'});
    // The failed save must neither keep the dialog open nor replace the file that stands in the
    // way.
    session.dlg().close();
    QVERIFY(!session.dlg().isVisible());
    QVERIFY(std::filesystem::is_regular_file(session / "settings"));
}

void MainDlgTest::unticking1001GreysFolderAndKeepsItsText()
{
    // Lives outside the block because the first session's folder is gone once that session is
    // destroyed; the settings travel to the next session as bytes.
    std::string saved;
    {
        MainDlgSession session;
        CMainDlg& dlg = session.dlg();
        QTest::keyClicks(dlg.GetDlgItem(MainDlgControl::kFolderEdit), QStringLiteral("/music/out"));
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        QVERIFY(!dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
        QVERIFY(!dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled());
        QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), QStringLiteral("/music/out"));
        // Ticking again must bring the folder box and its button back. The third click leaves the
        // option off, so that the off state is what gets saved.
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        QVERIFY(dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
        QVERIFY(dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled());
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        session.Item<QAbstractButton>(IDCANCEL)->click();
        const Bytes bytes = ReadFile(session.settingsPath());
        saved.assign(bytes.begin(), bytes.end());
    }
    // The text has to survive although the box was disabled when the settings were saved, and it
    // must come back into a box that is disabled from the start.
    MainDlgSession next(saved);
    QVERIFY(!next.dlg().IsDlgButtonChecked(MainDlgControl::kEnablePathCheck));
    QVERIFY(!next.dlg().GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
    QCOMPARE(next.dlg().GetDlgItemText(MainDlgControl::kFolderEdit), QStringLiteral("/music/out"));
}

// One click flips the start state and two restore it, so rows with equal outcomes reach it by
// different routes.
void MainDlgTest::subfolderSearchFollowsCheckBox_data()
{
    QTest::addColumn<int>("enableSubAtStart");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<QStringList>("names");
    // The lists are compared in order, so deep.wav has to be shown above top.wav.
    const QStringList withSub{"deep.wav", "top.wav"};
    const QStringList withoutSub{"top.wav"};
    QTest::newRow("on at start") << 1 << 0 << withSub;
    QTest::newRow("off at start") << 0 << 0 << withoutSub;
    QTest::newRow("on, one click") << 1 << 1 << withoutSub;
    QTest::newRow("off, one click") << 0 << 1 << withSub;
    QTest::newRow("on, two clicks") << 1 << 2 << withSub;
}

void MainDlgTest::subfolderSearchFollowsCheckBox()
{
    QFETCH(int, enableSubAtStart);
    QFETCH(int, clicks);
    QFETCH(QStringList, names);
    MainDlgSession session(kSectionLine + "EnableSub=" + std::to_string(enableSubAtStart) + "\r\n");
    std::filesystem::create_directories(session / "rec/sub");
    WriteFile(session / "rec/top.wav", CommonWav({}, {0, 0}));
    WriteFile(session / "rec/sub/deep.wav", CommonWav({}, {0, 0}));
    for (int i = 0; i < clicks; ++i)
        QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnableSubCheck), Qt::LeftButton);
    // Dropped after the clicks, so that the search runs with the check box in its final state.
    QVERIFY(session.DropOnList({QStringLiteral("rec")}));
    QCOMPARE(session.ColumnTexts(0), names);
}

void MainDlgTest::onlyListAndFolderBoxTakeDrops_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("takesDrops");
    QTest::newRow("file list") << MainDlgControl::kFileList << true;
    QTest::newRow("folder box") << MainDlgControl::kFolderEdit << true;
    // Control id 0 stands for the dialog's bare background and is not looked up as a control.
    QTest::newRow("background") << 0 << false;
    QTest::newRow("slider") << MainDlgControl::kQualitySlider << false;
    QTest::newRow("append box") << MainDlgControl::kAddStringEdit << false;
    QTest::newRow("status text") << MainDlgControl::kStatusText << false;
    QTest::newRow("quality text") << MainDlgControl::kQualityText << false;
}

void MainDlgTest::onlyListAndFolderBoxTakeDrops()
{
    QFETCH(int, id);
    QFETCH(bool, takesDrops);
    MainDlgSession session;
    CMainDlg& dlg = session.dlg();
    WriteFile(session / "take.wav", CommonWav({}, {0, 0}));
    QWidget* control = id == 0 ? nullptr : dlg.GetDlgItem(id);
    // The background: the dialog's top left corner, outside every frame.
    const QPoint pos = control ? control->geometry().center() : QPoint(2, 2);
    // Asks which widget would receive a drag at this point; null means that none there accepts
    // drops.
    QWidget* target = DropTargetAt(dlg, pos);
    QCOMPARE(target != nullptr, takesDrops);
    // Over a list, Qt hands a drag to the list's viewport.
    if (auto* list = qobject_cast<QAbstractScrollArea*>(control))
        QCOMPARE(target, list->viewport());
    if (!takesDrops) {
        // With no accepting widget at that point, the drop goes to the dialog itself, which has to
        // refuse it and leave the list empty.
        QVERIFY(!Drop(dlg, {session.UrlOf(QStringLiteral("take.wav"))}));
        QCOMPARE(session.ColumnTexts(0), QStringList());
        return;
    }
    // The same file has different effects: the list adds it under its name, while the folder box
    // takes the folder that holds it, with a trailing slash.
    QVERIFY(Drop(*target, {session.UrlOf(QStringLiteral("take.wav"))}));
    if (id == MainDlgControl::kFileList)
        QCOMPARE(session.ColumnTexts(0), QStringList{"take.wav"});
    else
        QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), QString::fromStdString(session.dir().path().string() + "/"));
}

void MainDlgTest::browseSetsFolderOrLeavesIt_data()
{
    QTest::addColumn<bool>("choose");
    QTest::newRow("folder chosen") << true;
    QTest::newRow("cancelled") << false;
}

void MainDlgTest::browseSetsFolderOrLeavesIt()
{
    QFETCH(bool, choose);
    MainDlgSession session;
    std::filesystem::create_directories(session / "music/out");
    const QString start = QString::fromStdString((session / "music").string());
    const QString chosen = QString::fromStdString((session / "music/out").string());
    // Set without a trailing slash, so that a cancelled dialog can be seen to leave the text
    // exactly as it was.
    session.dlg().SetDlgItemText(MainDlgControl::kFolderEdit, start);
    // Registered before the click below, because the click does not return until the folder dialog
    // has ended.
    WhenModal<FolderTreeDialog>([&](FolderTreeDialog& browse) {
        QCOMPARE(browse.windowTitle(), QStringLiteral("出力先フォルダ"));
        QVERIFY(browse.SelectFolder(chosen));
        Press(browse, choose ? "okButton" : "cancelButton");
    });
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kBrowseButton), Qt::LeftButton);
    // A chosen folder arrives with a slash added: "music/out" becomes "music/out/". After a cancel
    // the start text stays, even though the handler had selected another folder.
    QCOMPARE(session.dlg().GetDlgItemText(MainDlgControl::kFolderEdit), choose ? chosen + QLatin1Char('/') : start);
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MainDlgTest)
#include "main_dlg_test.moc"
