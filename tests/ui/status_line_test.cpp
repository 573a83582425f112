/*
 * Checks the main dialog's status line in a live session: that it is tall enough for its font, and
 * that a text too wide for it is shortened only on display. The shortening test runs once for each
 * row of its data function, setting the text through the dialog and then comparing what is kept,
 * what is shown and what the tooltip says.
 */
#include "res/main_dlg_controls.h"
#include "tests/ui/main_dlg_session.h"
#include "ui/widgets/status_line.h"

#include <QHelpEvent>
#include <QToolTip>
#include <QtTest>

namespace tarnwick {

class StatusLineTest : public QObject {
    Q_OBJECT
private slots:
    void holdsTheFontsWholeLineHeight();
    void longTextIsShortenedInTheMiddle_data();
    void longTextIsShortenedInTheMiddle();
};

// Run at 96 dpi and, told by TARNWICK_TEST_DPI, at 144 dpi.
void StatusLineTest::holdsTheFontsWholeLineHeight()
{
    MainDlgSession session;
    const StatusLine& status = *session.Item<StatusLine>(MainDlgControl::kStatusText);
    // Comparing with the real screen scale makes a run fail if it was meant for 144 dpi but was
    // started at 96.
    const int dpi =
        qEnvironmentVariableIsSet("TARNWICK_TEST_DPI") ? qEnvironmentVariableIntValue("TARNWICK_TEST_DPI") : 96;
    // Qt draws a 144 dpi screen at 96 logical dpi, scaled by 1.5.
    QCOMPARE(qRound(status.logicalDpiY() * status.devicePixelRatioF()), dpi);

    QVERIFY2(
        status.contentsRect().height() >= status.fontMetrics().height(),
        qPrintable(QStringLiteral("%1 < %2").arg(status.contentsRect().height()).arg(status.fontMetrics().height())));
    // Grown, it still keeps clear of the controls around it.
    for (const int id : {MainDlgControl::kProgress, MainDlgControl::kConvertButton, MainDlgControl::kEnableSubCheck,
                         MainDlgControl::kClearButton, MainDlgControl::kDeleteButton})
        QVERIFY(!status.geometry().intersects(session.dlg().GetDlgItem(id)->geometry()));
}

// Qt Test pairs this with the test of the same name by the _data suffix. Both long rows far exceed
// the line's width, one in narrow and one in wide characters.
void StatusLineTest::longTextIsShortenedInTheMiddle_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("shortened");
    QTest::newRow("short") << QStringLiteral("take1.wav -> take1_v1.ogg") << false;
    const QString longLatin =
        QStringLiteral("begin_") + QString(300, QLatin1Char('g')) + QStringLiteral("_py.wav -> end_py.ogg");
    const QString longJapanese =
        QStringLiteral("録音_") + QString(150, QChar(0x3042)) + QStringLiteral(".wav -> 終わり.ogg");
    QTest::newRow("long, Latin") << longLatin << true;
    QTest::newRow("long, Japanese") << longJapanese << true;
}

void StatusLineTest::longTextIsShortenedInTheMiddle()
{
    QFETCH(QString, text);
    QFETCH(bool, shortened);
    MainDlgSession session;
    StatusLine& status = *session.Item<StatusLine>(MainDlgControl::kStatusText);
    session.dlg().SetDlgItemText(MainDlgControl::kStatusText, text);

    const QString shown = status.ShownText();
    QCOMPARE(status.text(), text);
    // Measured in pixels with the widget's own font, since a count of characters says nothing
    // about width.
    QVERIFY(status.fontMetrics().horizontalAdvance(shown) <= status.contentsRect().width());
    if (!shortened) {
        QCOMPARE(shown, text);
    } else {
        QVERIFY2(shown.contains(QChar(0x2026)), qPrintable(shown));
        // For the Japanese row these are the first three characters, up to the underscore, and the
        // last eight: a space, the three of the output's name and ".ogg".
        QVERIFY2(shown.startsWith(text.left(3)) && shown.endsWith(text.right(8)), qPrintable(shown));
    }

    // Sent directly, so the test need not hover and wait for the tooltip delay.
    QHelpEvent help(QEvent::ToolTip, status.rect().center(), status.mapToGlobal(status.rect().center()));
    QCoreApplication::sendEvent(&status, &help);
    if (shortened) {
        QVERIFY(QToolTip::isVisible());
        QCOMPARE(QToolTip::text(), text);
    } else {
        // Retried because a tooltip may take a moment to disappear.
        QTRY_VERIFY(!QToolTip::isVisible());
    }
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::StatusLineTest)
#include "status_line_test.moc"
