/*
 * Checks message boxes in two ways. With a ScopedMessageInterceptor in scope a call opens no box
 * and hands its lambda a MessageRecord; without one the box really opens and blocks, so a
 * zero-delay timer queued beforehand reads the box and clicks OK. Both kinds of callback write
 * into locals of the test, which are compared once the call has returned.
 */
#include "winsys/dialog_message_box.h"
#include "winsys/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <cerrno>

// QVariant, which carries the values of addColumn and QFETCH, has to know the enum. The macro
// specializes a Qt template, so it stands outside the namespace and ahead of its first use.
Q_DECLARE_METATYPE(tarnwick::MessageIcon)

namespace tarnwick {

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void intercepted_data();
    void intercepted();
    void interceptorsNestAndRestore();
    void shownBoxIsModalWithOkOnly();
    void manyFilesShowTheFirstTenAndHowManyMore();
};

void MessageBoxTest::intercepted_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("shownCaption");
    QTest::addColumn<QMessageBox::Icon>("shownIcon");
    // With no application name set, Qt answers with the executable's base name, so this
    // expectation changes when the test's target is renamed.
    QTest::newRow("no caption is the application's name")
        << "" << MessageIcon::None << "winsys_message_box_test" << QMessageBox::NoIcon;
    QTest::newRow("error") << "エラー" << MessageIcon::Error << "エラー" << QMessageBox::Critical;
    QTest::newRow("warning") << "警告" << MessageIcon::Warning << "警告" << QMessageBox::Warning;
}

// The engine's boxes, shown through the service interface over a dialog.
void MessageBoxTest::intercepted()
{
    QFETCH(QString, caption);
    QFETCH(MessageIcon, icon);
    QFETCH(QString, shownCaption);
    QFETCH(QMessageBox::Icon, shownIcon);
    QWidget owner;
    std::vector<MessageRecord> shown;
    ScopedMessageInterceptor intercept([&shown](const MessageRecord& record) { shown.push_back(record); });
    DialogMessageBox boxes(&owner);
    MessageBoxService& service = boxes;

    service.MessageBox("出力先フォルダが存在しません", caption.toStdString(), icon);
    // A box about a file shows its text alone as well.
    service.FileMessageBox("出力先フォルダが存在しません", caption.toStdString(), icon, {"/out/a.ogg", ENOSPC});

    // One record from each of the two calls. Both are held to the same text, so neither the path
    // nor the errno of the file box may turn up in it.
    QCOMPARE(shown.size(), std::size_t(2));
    for (const MessageRecord& record : shown) {
        QCOMPARE(record.owner, &owner);
        QCOMPARE(QString::fromStdString(record.text), QStringLiteral("出力先フォルダが存在しません"));
        QCOMPARE(QString::fromStdString(record.caption), shownCaption);
        QCOMPARE(record.icon, shownIcon);
    }
}

// The innermost interceptor takes a message alone, and leaving its scope puts the one before it
// back. "a" counts for inner and "b" for outer, so each ends at 1; if inner passed messages on,
// outer would reach 2.
void MessageBoxTest::interceptorsNestAndRestore()
{
    int outer = 0;
    int inner = 0;
    ScopedMessageInterceptor outerGuard([&outer](const MessageRecord&) { ++outer; });
    {
        ScopedMessageInterceptor innerGuard([&inner](const MessageRecord&) { ++inner; });
        ShowMessageBox(nullptr, "a", "", QMessageBox::NoIcon);
    }
    ShowMessageBox(nullptr, "b", "", QMessageBox::NoIcon);
    QCOMPARE(inner, 1);
    QCOMPARE(outer, 1);
}

void MessageBoxTest::shownBoxIsModalWithOkOnly()
{
    QWidget owner;
    owner.show();
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QWidget* parent = nullptr;
    // Queued before the call because ShowMessageBox does not return until the box is closed; the
    // timer then fires inside the box's own event loop. Everything is copied out before the click
    // that ends the box.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        title = box->windowTitle();
        text = box->text();
        icon = box->icon();
        buttons = box->standardButtons();
        parent = box->parentWidget();
        box->button(QMessageBox::Ok)->click();
    });
    ShowMessageBox(&owner, "書き込みに失敗しました", "エラー", QMessageBox::Critical);
    QCOMPARE(title, QStringLiteral("エラー"));
    QCOMPARE(text, QStringLiteral("書き込みに失敗しました"));
    QCOMPARE(icon, QMessageBox::Critical);
    // Compared as a whole set, so a second button beside OK fails as well.
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(parent, &owner);
}

// A box about many files stays on the screen: each of the first ten with
// its reason, then how many more there are; a control character of a name
// shows as its picture.
void MessageBoxTest::manyFilesShowTheFirstTenAndHowManyMore()
{
    std::vector<FileAndReason> files;
    // Twelve files are two more than the ten that are listed, and the first name carries a newline
    // to test how it is displayed.
    for (int i = 1; i <= 12; ++i)
        files.push_back({"/rec/" + std::to_string(i) + (i == 1 ? "\nnew.wav" : ".wav"), "理由"});
    QStringList detail;
    QString informative;
    // Fires once, for the first of the two calls below; the second is intercepted and opens no box
    // to close.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        QVERIFY(box != nullptr);
        informative = box->informativeText();
        box->button(QMessageBox::Ok)->click();
    });
    ShowFilesMessageBox(nullptr, "入力ファイルが開けません", "エラー", QMessageBox::Critical, files);
    {
        ScopedMessageInterceptor intercept(
            [&detail](const MessageRecord& record) { detail = QString::fromStdString(record.detail).split('\n'); });
        ShowFilesMessageBox(nullptr, "入力ファイルが開けません", "エラー", QMessageBox::Critical, files);
    }

    const QStringList shown = informative.split('\n');
    // Ten files at two lines each, name then reason, and one line for the rest: 21. File n has its
    // name at index 2(n - 1), so the tenth is at 18, its reason at 19 and the count at 20.
    QCOMPARE(shown.size(), 21);
    QCOMPARE(shown.front(), QStringLiteral("/rec/1\u240Anew.wav"));
    QCOMPARE(shown[1], QStringLiteral("理由"));
    QCOMPARE(shown[18], QStringLiteral("/rec/10.wav"));
    QCOMPARE(shown.back(), QStringLiteral("ほか2件"));
    // The record keeps the names' bytes: the first one's newline is a line
    // more there.
    QCOMPARE(detail.size(), 22);
    QCOMPARE(detail.back(), QStringLiteral("ほか2件"));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MessageBoxTest)
#include "message_box_test.moc"
