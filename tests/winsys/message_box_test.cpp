#include "winsys/dialog_message_box.h"
#include "winsys/message_box.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QTimer>
#include <QtTest>

#include <cerrno>

Q_DECLARE_METATYPE(tarnwick::MessageIcon)

namespace tarnwick {

class MessageBoxTest : public QObject {
    Q_OBJECT
private slots:
    void intercepted_data();
    void intercepted();
    void interceptorsNestAndRestore();
    void shownBoxIsModalWithOkOnly();
};

void MessageBoxTest::intercepted_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<MessageIcon>("icon");
    QTest::addColumn<QString>("shownCaption");
    QTest::addColumn<QMessageBox::Icon>("shownIcon");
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

    QCOMPARE(shown.size(), std::size_t(2));
    for (const MessageRecord& record : shown) {
        QCOMPARE(record.owner, &owner);
        QCOMPARE(QString::fromStdString(record.text), QStringLiteral("出力先フォルダが存在しません"));
        QCOMPARE(QString::fromStdString(record.caption), shownCaption);
        QCOMPARE(record.icon, shownIcon);
    }
}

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
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(parent, &owner);
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MessageBoxTest)
#include "message_box_test.moc"
