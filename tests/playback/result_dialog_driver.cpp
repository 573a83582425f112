#include "tests/playback/result_dialog_driver.h"

#include "res/result_dialog_controls.h"
#include "winsys/file_system_text.h"
#include "winsys/list_box.h"

#include <QAbstractButton>
#include <QtTest>

namespace tarnwick {

using namespace ResultDlgControl;

namespace {

// The middle of the list entry showing the path, in the dialog's window;
// null when there is no such entry. Clicks go through the window so that
// Qt makes a double-click of two presses, as it does for a real mouse.
QPoint EntryPoint(CDialog& dialog, const std::string& path)
{
    auto* list = dialog.DlgItem<CListBox>(kOutputList);
    if (list == nullptr)
        return {};
    const QList<QListWidgetItem*> found = list->findItems(FromFileSystemBytes(path), Qt::MatchExactly);
    if (found.isEmpty())
        return {};
    list->scrollToItem(found.first());
    // A long entry reaches beyond the visible part of the list.
    const QRect visible = list->visualItemRect(found.first()).intersected(list->viewport()->rect());
    return list->viewport()->mapTo(&dialog, visible.center());
}

} // namespace

MessageLog::MessageLog()
    : m_interceptor([this](const MessageRecord& record) { m_records.push_back(record); })
{
}

QStringList MessageLog::Texts() const
{
    QStringList texts;
    for (const MessageRecord& record : m_records)
        texts << QString::fromStdString(record.text);
    return texts;
}

std::unique_ptr<CResultDlg> ShowResultDialog(const std::vector<std::string>& outputs, const std::string& log,
                                             QWidget* parent)
{
    auto dialog = std::make_unique<CResultDlg>(parent);
    dialog->m_outputs = outputs;
    dialog->m_log = log;
    dialog->show();
    if (!QTest::qWaitForWindowExposed(dialog.get()))
        qWarning("the result dialog was never exposed");
    return dialog;
}

void ClickDlgButton(CDialog& dialog, int id)
{
    auto* button = dialog.DlgItem<QAbstractButton>(id);
    QVERIFY2(button != nullptr, "no button with that number");
    QTest::mouseClick(button, Qt::LeftButton);
}

void SelectOutput(CDialog& dialog, const std::string& path)
{
    const QPoint point = EntryPoint(dialog, path);
    QVERIFY2(!point.isNull(), path.c_str());
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, {}, point);
}

void DoubleClickOutput(CDialog& dialog, const std::string& path)
{
    const QPoint point = EntryPoint(dialog, path);
    QVERIFY2(!point.isNull(), path.c_str());
    QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, {}, point);
}

void DoubleClickBlank(CDialog& dialog)
{
    auto* list = dialog.DlgItem<CListBox>(kOutputList);
    QVERIFY(list != nullptr);
    const QRect area = list->viewport()->rect();
    const QPoint point(area.center().x(), area.bottom() - 4);
    QVERIFY2(!list->indexAt(point).isValid(), "the list has no blank part");
    QTest::mouseDClick(dialog.windowHandle(), Qt::LeftButton, {}, list->viewport()->mapTo(&dialog, point));
}

} // namespace tarnwick
