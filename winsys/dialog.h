#pragma once

#include <QDialog>
#include <QSize>
#include <QString>

class QScrollArea;

#include "res/dialog_templates.h"

namespace tarnwick {

// A modal dialog built from a template, at the template's fixed size; on a
// screen too small for it (a netbook, a scaled screen) it shrinks to the
// screen and its controls scroll, the one with the focus kept in sight. The
// keyboard focus is always drawn, not only once Tab has been pressed. It has
// the endings of a Windows dialog: Enter on a control that is not a push button is IDOK (OnOK), Enter
// on a push button presses it, Esc and button 2 are IDCANCEL (OnCancel), and
// the close box goes through OnClose, which by default is the IDCANCEL
// command. The result of DoModal is IDOK or IDCANCEL.
class CDialog : public QDialog {
    Q_OBJECT
public:
    explicit CDialog(int templateId, QWidget* parent = nullptr);
    ~CDialog() override;

    int DoModal();
    // Builds the controls and runs OnInitDialog, once; DoModal and the first
    // show do it when it has not been done.
    void Create();
    void EndDialog(int result);

    QWidget* GetDlgItem(int id) const;
    template <class Control> Control* DlgItem(int id) const { return qobject_cast<Control*>(GetDlgItem(id)); }
    void SetDlgItemText(int id, const QString& text);
    QString GetDlgItemText(int id) const;
    void CheckDlgButton(int id, bool checked);
    bool IsDlgButtonChecked(int id) const;
    void EnableDlgItem(int id, bool enable);

    void accept() override;
    void reject() override;
    void setVisible(bool visible) override;

protected:
    // The widget for a control the dialog makes itself, or nullptr for the
    // standard widget of the control's kind.
    virtual QWidget* CreateCustomControl(const ControlTemplate& control, QWidget* parent);
    virtual void OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void OnClose();

    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnCommand(int id);
    // Shrinks the dialog, where its template's size and the decoration do
    // not fit the screen, and makes its controls scroll.
    void FitToScreen(QSize decoration);
    void ShowFocus(QWidget* focused);

    const DialogTemplate& m_template;
    bool m_created = false;
    bool m_shown = false;
    // Where the controls are: the dialog, or the page that scrolls inside it.
    QWidget* m_controlParent = this;
    QScrollArea* m_scroller = nullptr;
    QSize m_fullSize;
    QMetaObject::Connection m_focusWatch;
};

} // namespace tarnwick
