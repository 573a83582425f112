#pragma once

#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace tarnwick {

// Runs act on the dialog of type Dialog once the code under test has
// opened it modally, then ends it if act left it open, so that a failing
// check can never leave the test hanging in its modal loop.
template <class Dialog, class Act> void WhenModal(Act act)
{
    QTimer::singleShot(0, [act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        QVERIFY2(dialog != nullptr, "the expected modal dialog is not open");
        act(*dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
}

// Clicks the push button with the given object name.
inline void Press(QDialog& dialog, const char* button)
{
    dialog.findChild<QPushButton*>(QString::fromLatin1(button))->click();
}

} // namespace tarnwick
