/*
 * Checks both directions of the main dialog's settings: what the controls show after a file is
 * read, and what is in the file after the dialog ends. A session writes the starting bytes before
 * its dialog exists; the test then drives the controls with clicks and keys, ends the dialog and
 * reads the file back with LoadSettings. A write watch counts the saves where their number
 * matters. Further tests cover separate files for reading and saving, a folder that cannot be
 * written, and a setting carried from one session to the next.
 */
#include "res/main_dlg_controls.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/file_write_watch.h"
#include "tests/ui/main_dlg_session.h"
#include "ui/settings/settings.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QtTest>

namespace tarnwick {

// The settings the dialog starts with, and what it saves as it ends.
class MainDlgSettingsTest : public QObject {
    Q_OBJECT
private slots:
    void startsWithDefaultsWithoutUsableSettings_data();
    void startsWithDefaultsWithoutUsableSettings();
    void loadsSettingsIntoControls_data();
    void loadsSettingsIntoControls();
    void savesOnEachEnding_data();
    void savesOnEachEnding();
    void enterEndsNothing_data();
    void enterEndsNothing();
    void unwritableSettingsFolderStillEnds();
    void readsOneSettingsFileAndSavesTheOther();
    void unticking1001GreysFolderAndKeepsItsText();
};

void MainDlgSettingsTest::startsWithDefaultsWithoutUsableSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    // An empty array makes the session write no file.
    QTest::newRow("no file") << QByteArray();
    QTest::newRow("section line only") << QByteArray::fromStdString(kSectionLine);
    // The length is given because the bytes contain a zero, at which a plain C string would end.
    QTest::newRow("binary garbage") << QByteArray("\xff\xfe\x00\x01[\x90=\r\n\x81", 10);
}

void MainDlgSettingsTest::startsWithDefaultsWithoutUsableSettings()
{
    QFETCH(QByteArray, settings);
    MainDlgSession session(settings.toStdString());
    CMainDlg& dlg = session.dlg();
    QVERIFY(dlg.IsDlgButtonChecked(MainDlgControl::kEnableSubCheck));
    QVERIFY(dlg.IsDlgButtonChecked(MainDlgControl::kEnablePathCheck));
    QVERIFY(dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
    QVERIFY(dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled());
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), QString());
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), QString());
    // The default position 50 is quality 0.40, as the text check below confirms.
    QCOMPARE(session.Item<QSlider>(MainDlgControl::kQualitySlider)->value(), 50);
    // libvorbis's nominal figure for quality 0.4, stereo 44.1 kHz.
    QCOMPARE(QualityShown(session), QStringLiteral("0.40 (128 Kpbs)"));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Tarnwick Ver.1.00"));
    QVERIFY(!dlg.windowIcon().isNull());

    const QSlider& slider = *session.Item<QSlider>(MainDlgControl::kQualitySlider);
    // Positions 0 to 110 cover quality -0.10 to 1.00. The key steps in the quality tests rely on
    // this range, the page step of 10 and the single step of 1.
    QCOMPARE(slider.minimum(), 0);
    QCOMPARE(slider.maximum(), 110);
    QCOMPARE(slider.tickInterval(), 10);
    QCOMPARE(slider.pageStep(), 10);
    QCOMPARE(slider.singleStep(), 1);
    QCOMPARE(session.Item<QLineEdit>(MainDlgControl::kFolderEdit)->maxLength(), 4096);
}

void MainDlgSettingsTest::loadsSettingsIntoControls_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<bool>("enableSub");
    QTest::addColumn<bool>("enablePath");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("addString");
    QTest::addColumn<int>("position");
    // The three options beyond the design, all on or all off.
    QTest::addColumn<bool>("options");
    // Puts the section line in front of the keys, so a row lists only the keys it is about and
    // leaves the others to their defaults.
    const auto file = [](const std::string& lines) { return QByteArray::fromStdString(kSectionLine + lines); };
    // Each value here differs from its default, so a key that was not read would show up as a
    // failed comparison.
    QTest::newRow("every key") << file(
        "EnableSub=0\r\nEnablePath=0\r\nPath=/music/out/\r\nAddString=_hq\r\nQuality=70\r\n"
        "KeepTags=1\r\nKeepTree=1\r\nSkipExisting=1\r\n")
                               << false << false << "/music/out/"
                               << "_hq" << 70 << true;
    // Numbers outside the range are moved to its nearer end: 200 becomes 110 and -5 becomes 0.
    QTest::newRow("quality above the range") << file("Quality=200\r\n") << true << true << ""
                                             << "" << 110 << false;
    QTest::newRow("quality below the range") << file("Quality=-5\r\n") << true << true << ""
                                             << "" << 0 << false;
    // Text that is no number counts as 0, not as the default 50 that a missing key gives.
    QTest::newRow("quality not a number") << file("Quality=abc\r\n") << true << true << ""
                                          << "" << 0 << false;
    // A flag of 7 has to leave the box ticked; the quality key is absent here, hence position 50.
    QTest::newRow("flag other than 0 or 1") << file("EnableSub=7\r\n") << true << true << ""
                                            << "" << 50 << false;
}

void MainDlgSettingsTest::loadsSettingsIntoControls()
{
    QFETCH(QByteArray, settings);
    QFETCH(bool, enableSub);
    QFETCH(bool, enablePath);
    QFETCH(QString, path);
    QFETCH(QString, addString);
    QFETCH(int, position);
    QFETCH(bool, options);
    MainDlgSession session(settings.toStdString());
    CMainDlg& dlg = session.dlg();
    QCOMPARE(dlg.IsDlgButtonChecked(MainDlgControl::kEnableSubCheck), enableSub);
    QCOMPARE(dlg.IsDlgButtonChecked(MainDlgControl::kEnablePathCheck), enablePath);
    for (const int id :
         {MainDlgControl::kKeepTagsCheck, MainDlgControl::kKeepTreeCheck, MainDlgControl::kSkipExistingCheck})
        QCOMPARE(dlg.IsDlgButtonChecked(id), options);
    // The folder box, its browse button and the keep-tree option are usable only while the output
    // folder is on, and this must already hold after loading, before any click.
    QCOMPARE(dlg.GetDlgItem(MainDlgControl::kKeepTreeCheck)->isEnabled(), enablePath);
    QCOMPARE(dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled(), enablePath);
    QCOMPARE(dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled(), enablePath);
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), path);
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), addString);
    QCOMPARE(session.Item<QSlider>(MainDlgControl::kQualitySlider)->value(), position);
    QVERIFY(QualityShown(session).startsWith(ExpectedQuality(position) + QStringLiteral(" (")));

    // What is saved is what the controls hold: the clamped position too.
    QTest::keyClick(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), Qt::Key_Escape);
    const Settings saved = LoadSettings(session.settingsPath());
    QCOMPARE(saved.quality, position);
    QCOMPARE(saved.path, path.toStdString());
    QCOMPARE(saved.addString, addString.toStdString());
    QCOMPARE(saved.keepTags, options ? 1 : 0);
    QCOMPARE(saved.keepTree, options ? 1 : 0);
    QCOMPARE(saved.skipExisting, options ? 1 : 0);
}

void MainDlgSettingsTest::savesOnEachEnding_data()
{
    QTest::addColumn<QString>("ending");
    // How often the settings file is written while the dialog ends, not merely whether it is.
    QTest::addColumn<int>("saves");
    QTest::addColumn<int>("result");
    QTest::newRow("終了 button") << "button" << 1 << IDCANCEL;
    QTest::newRow("Esc") << "esc" << 1 << IDCANCEL;
    // The close box is expected to write the file twice, the other endings once. The contents
    // checked at the end are the same for all four.
    QTest::newRow("close box") << "close" << 2 << IDCANCEL;
    QTest::newRow("Enter on the 終了 button") << "enter-button" << 1 << IDCANCEL;
}

void MainDlgSettingsTest::savesOnEachEnding()
{
    QFETCH(QString, ending);
    QFETCH(int, saves);
    QFETCH(int, result);
    // The old values differ from those set below, so a file left untouched by the ending cannot
    // pass.
    const std::string before = kSectionLine + "AddString=_old\r\nQuality=30\r\n";
    MainDlgSession session(before);
    CMainDlg& dlg = session.dlg();
    // The typed text goes after the loaded one, which is why the saved value is _old_new.
    QTest::keyClicks(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), QStringLiteral("_new"));
    dlg.GetDlgItem(MainDlgControl::kEnablePathCheck)->setFocus();
    // Space toggles the check box with the focus. It starts ticked, since the file has no
    // EnablePath key, so 0 must be saved.
    QTest::keyClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::Key_Space);
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(90);
    QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kKeepTagsCheck), Qt::LeftButton);

    // Created after all the changes, so the count covers only what the ending itself writes.
    FileWriteWatch writes(session.settingsPath());
    if (ending == QLatin1String("button"))
        session.Item<QAbstractButton>(IDCANCEL)->click();
    else if (ending == QLatin1String("esc"))
        QTest::keyClick(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), Qt::Key_Escape);
    else if (ending == QLatin1String("close"))
        dlg.close();
    else {
        // Enter has to reach the button itself: elsewhere in the dialog it ends nothing, as
        // enterEndsNothing shows.
        dlg.GetDlgItem(IDCANCEL)->setFocus();
        QTest::keyClick(dlg.GetDlgItem(IDCANCEL), Qt::Key_Return);
    }

    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), result);
    QCOMPARE(writes.Count(), saves);
    const Settings saved = LoadSettings(session.settingsPath());
    QCOMPARE(saved.addString, std::string("_old_new"));
    QCOMPARE(saved.enablePath, 0);
    // Neither in the starting file nor touched by the test, so the default of 1 must be written.
    QCOMPARE(saved.enableSub, 1);
    QCOMPARE(saved.quality, 90);
    QCOMPARE(saved.keepTags, 1);
}

void MainDlgSettingsTest::enterEndsNothing_data()
{
    QTest::addColumn<int>("control");
    QTest::addColumn<int>("key");
    // True where the key should press the clear button, which the test recognises by the emptied
    // list.
    QTest::addColumn<bool>("pressesButton");
    QTest::newRow("Enter in the append box") << MainDlgControl::kAddStringEdit << int(Qt::Key_Return) << false;
    QTest::newRow("keypad Enter in the append box") << MainDlgControl::kAddStringEdit << int(Qt::Key_Enter) << false;
    QTest::newRow("Enter in the folder box") << MainDlgControl::kFolderEdit << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the output-folder option")
        << MainDlgControl::kEnablePathCheck << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the subfolder option") << MainDlgControl::kEnableSubCheck << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in the list") << MainDlgControl::kFileList << int(Qt::Key_Return) << false;
    QTest::newRow("Enter in the quality text") << MainDlgControl::kQualityText << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the slider") << MainDlgControl::kQualitySlider << int(Qt::Key_Return) << false;
    // A push button with the focus is still pressed.
    QTest::newRow("Enter on クリア") << MainDlgControl::kClearButton << int(Qt::Key_Return) << true;
    QTest::newRow("Space on クリア") << MainDlgControl::kClearButton << int(Qt::Key_Space) << true;
}

// Enter confirms what was typed: the dialog stays, with it, and saves nothing.
void MainDlgSettingsTest::enterEndsNothing()
{
    QFETCH(int, control);
    QFETCH(int, key);
    QFETCH(bool, pressesButton);
    MainDlgSession session;
    WriteFile(session / "take1.wav", CommonWav({}, std::vector<int16_t>(64, 0)));
    // One row in the list makes a press of the clear button visible; with an empty list the last
    // check could not tell the cases apart.
    QVERIFY(session.DropOnList({"take1.wav"}));
    CMainDlg& dlg = session.dlg();
    dlg.activateWindow();
    // Keyboard focus takes effect only in an active window, so wait for that before giving any
    // control the focus.
    QVERIFY(QTest::qWaitForWindowActive(&dlg));
    QTest::keyClicks(dlg.GetDlgItem(MainDlgControl::kAddStringEdit), QStringLiteral("_v1"));
    QWidget* focused = dlg.GetDlgItem(control);
    focused->setFocus();

    FileWriteWatch writes(session.settingsPath());
    // The keypad's Enter is sent with the keypad modifier, as a real keyboard would report it.
    QTest::keyClick(focused, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);

    QVERIFY(dlg.isVisible());
    QCOMPARE(writes.Count(), 0);
    // The session began without a settings file, so its absence confirms the zero count: nothing
    // was saved, not even once before the watch began.
    QVERIFY(!std::filesystem::exists(session.settingsPath()));
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), QStringLiteral("_v1"));
    // The list is empty exactly when the clear button was pressed; in the other rows take1.wav
    // must still be there.
    QCOMPARE(session.ColumnTexts(0).isEmpty(), pressesButton);
}

// An installed program's user: the shared file beside the program gives the
// first settings, the user's own file takes the saves.
void MainDlgSettingsTest::readsOneSettingsFileAndSavesTheOther()
{
    const TempDir dir;
    const std::string shared = kSectionLine + "AddString=_shared\r\nQuality=70\r\n";
    WriteBytes(dir.File("shared.ini"), shared);
    // The first path takes the saves and the second gives the starting values when the first has
    // no file yet. The folder own has not been created here, so the save has to create it as well.
    CMainDlg dlg(nullptr, SettingsFiles {dir.File("own/Tarnwick.ini"), dir.File("shared.ini")});
    dlg.show();
    QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kAddStringEdit), QStringLiteral("_shared"));
    QCOMPARE(dlg.DlgItem<QSlider>(MainDlgControl::kQualitySlider)->value(), 70);

    // Nothing was changed in the dialog, so the values saved are those read from the shared file.
    dlg.close();

    // Compared byte for byte, so that even rewriting the shared file with equal settings in
    // another form would fail.
    QCOMPARE(ReadBytes(dir.File("shared.ini")), shared);
    // The defaults are an empty text and 50, so _shared and 70 can only come from a file that was
    // really written.
    const Settings saved = LoadSettings(dir.File("own/Tarnwick.ini"));
    QCOMPARE(saved.addString, std::string("_shared"));
    QCOMPARE(saved.quality, 70);
}

// Ending must not depend on the save succeeding: the dialog has to close even when its settings
// cannot be written.
void MainDlgSettingsTest::unwritableSettingsFolderStillEnds()
{
    MainDlgSession session;
    // Done after the session is built, because its constructor creates this folder and its dialog
    // starts from it.
    std::filesystem::remove_all(session / "settings");
    // A file where the settings folder should be: nothing can be saved there.
    WriteFile(session / "settings", Bytes {'x'});
    session.dlg().close();
    QVERIFY(!session.dlg().isVisible());
    // The file in the folder's place must survive too, so the failed save may not replace it with
    // a folder.
    QVERIFY(std::filesystem::is_regular_file(session / "settings"));
}

void MainDlgSettingsTest::unticking1001GreysFolderAndKeepsItsText()
{
    // Declared outside the inner block, as it carries the saved bytes past the end of the first
    // session and its temporary folder.
    std::string saved;
    {
        MainDlgSession session;
        CMainDlg& dlg = session.dlg();
        QTest::keyClicks(dlg.GetDlgItem(MainDlgControl::kFolderEdit), QStringLiteral("/music/out"));
        // The first click turns the output folder off, which greys three controls but must not
        // clear the path. The second turns it on again and the third leaves it off for the save.
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        QVERIFY(!dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
        QVERIFY(!dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled());
        QVERIFY(!dlg.GetDlgItem(MainDlgControl::kKeepTreeCheck)->isEnabled());
        QCOMPARE(dlg.GetDlgItemText(MainDlgControl::kFolderEdit), QStringLiteral("/music/out"));
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        QVERIFY(dlg.GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
        QVERIFY(dlg.GetDlgItem(MainDlgControl::kBrowseButton)->isEnabled());
        QVERIFY(dlg.GetDlgItem(MainDlgControl::kKeepTreeCheck)->isEnabled());
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        session.Item<QAbstractButton>(IDCANCEL)->click();
        // Read while the first session still exists, since its settings file lies in that
        // session's own folder.
        const Bytes bytes = ReadFile(session.settingsPath());
        saved.assign(bytes.begin(), bytes.end());
    }
    // A second session gets the same bytes in a folder of its own, so what it shows can come only
    // from the file. The path must have been saved although its box was greyed at the time.
    MainDlgSession next(saved);
    QVERIFY(!next.dlg().IsDlgButtonChecked(MainDlgControl::kEnablePathCheck));
    QVERIFY(!next.dlg().GetDlgItem(MainDlgControl::kFolderEdit)->isEnabled());
    QCOMPARE(next.dlg().GetDlgItemText(MainDlgControl::kFolderEdit), QStringLiteral("/music/out"));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MainDlgSettingsTest)
#include "main_dlg_settings_test.moc"
