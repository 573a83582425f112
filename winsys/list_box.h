#pragma once

#include <QListWidget>

namespace tarnwick {

// A list box whose entries are added one by one; a sorted one keeps them in
// order ignoring case, as Windows list boxes with the sort style do. As
// there, a click on the blank part below the entries keeps the selection,
// and a double-click anywhere in the list is reported.
class CListBox : public QListWidget {
    Q_OBJECT
public:
    CListBox(bool sorted, QWidget* parent);

    // Adds an entry (at its sorted place when sorted); returns its index.
    int AddString(const QString& text);
    // The selected entry's index, or -1.
    int GetCurSel() const;
    QString GetText(int index) const;

signals:
    // With the left button, on an entry or on the blank part alike.
    void DoubleClicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool m_sorted;
};

} // namespace tarnwick
