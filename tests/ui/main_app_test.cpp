/*
 * Runs the whole application once and checks, from inside its event loop, how its windows belong
 * together. A callback queued before the start finds the visible main dialog, drops a WAV file on
 * it and converts twice: first to provoke a message, then to get a result dialog. A polling timer
 * records the result dialog's owners and dismisses it, while an interceptor collects the messages.
 * Once the main dialog ends, the test checks that a result was seen and which names the
 * application carries.
 */
#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wav_builder.h"
#include "ui/app/main_app.h"
#include "ui/file_list/file_list_ctrl.h"
#include "ui/main_dialog/main_dlg.h"
#include "ui/result_dialog/result_dialog.h"
#include "winsys/message_box.h"

#include <QGuiApplication>
#include <QPointer>
#include <QWindow>
#include <QtTest>

namespace tarnwick {

namespace {

// Who owned a window the main dialog opened.
struct Owners {
    QWidget* parent = nullptr;
    QWindow* transientParent = nullptr;
};

// Runs act on the main dialog once the application shows it, then ends it,
// so that a failing check cannot leave the application running.
template <class Act> void WhenShown(Act act)
{
    // The zero timer fires only when an event loop runs, so this has to be called before the
    // application starts. act is copied into the lambda, but whatever act captures by reference
    // must still be alive then.
    QTimer::singleShot(0, [act] {
        CMainDlg* shown = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* dlg = qobject_cast<CMainDlg*>(window); dlg != nullptr && dlg->isVisible())
                shown = dlg;
        }
        QVERIFY2(shown != nullptr, "the main dialog is not shown");
        // A failed check inside act returns from act alone, so the lines below still end the
        // dialog.
        act(*shown);
        if (shown->isVisible())
            shown->reject();
    });
}

} // namespace

class MainAppTest : public QObject {
    Q_OBJECT
private slots:
    void mainDialogIsAnApplicationWindowThatOwnsItsDialogs();
};

void MainAppTest::mainDialogIsAnApplicationWindowThatOwnsItsDialogs()
{
    const TempDir dir;
    WriteFile(dir / "take.wav", CommonWav({}, std::vector<int16_t>(400)));
    std::vector<MessageRecord> messages;
    const ScopedMessageInterceptor interceptor([&](const MessageRecord& record) { messages.push_back(record); });
    std::optional<Owners> resultOwners;
    QTimer resultWatch;
    // Polls because a modal result dialog would otherwise wait for a user: the timer goes on
    // firing in the dialog's event loop and closes it after noting its owners.
    QObject::connect(&resultWatch, &QTimer::timeout, [&] {
        if (auto* result = qobject_cast<CResultDlg*>(QApplication::activeModalWidget())) {
            resultOwners = Owners {result->parentWidget(), result->windowHandle()->transientParent()};
            result->reject();
        }
    });
    resultWatch.start(10);

    WhenShown([&](CMainDlg& dlg) {
        QCOMPARE(dlg.windowType(), Qt::Window);
        QCOMPARE(dlg.windowModality(), Qt::NonModal);
        QVERIFY(dlg.windowFlags().testFlag(Qt::WindowCloseButtonHint));
        QCOMPARE(dlg.parentWidget(), nullptr);
        QCOMPARE(dlg.windowHandle()->transientParent(), nullptr);
        QVERIFY(!dlg.windowIcon().isNull());

        QVERIFY(Drop(*dlg.DlgItem<CFileListCtrl>(MainDlgControl::kFileList),
                     {QUrl::fromLocalFile(dir.File("take.wav").c_str())}));
        // The output folder is on and empty: the conversion is refused with
        // a message, and the dialog takes input again once the batch ends.
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
        QTRY_VERIFY(!messages.empty());
        QTRY_COMPARE(dlg.GetDlgItemText(MainDlgControl::kConvertButton), QStringLiteral("変換"));
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kEnablePathCheck), Qt::LeftButton);
        QTest::mouseClick(dlg.GetDlgItem(MainDlgControl::kConvertButton), Qt::LeftButton);
        QTRY_VERIFY(resultOwners.has_value());

        for (const MessageRecord& message : messages)
            QCOMPARE(message.owner, &dlg);
        QCOMPARE(resultOwners->parent, &dlg);
        QCOMPARE(resultOwners->transientParent, dlg.windowHandle());
    });
    CMainApp({}, OneSettingsFile(dir.File("Tarnwick.ini"))).InitInstance();

    // Also catches a callback that never ran, in which case none of its checks would have failed.
    QVERIFY(resultOwners.has_value());
    QCOMPARE(QGuiApplication::desktopFileName(), QStringLiteral("tarnwick"));
    QCOMPARE(QGuiApplication::applicationName(), QStringLiteral("Tarnwick"));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MainAppTest)
#include "main_app_test.moc"
