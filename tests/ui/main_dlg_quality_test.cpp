/*
 * Checks that the quality slider and the text beside it move together, whether the position is set
 * by code or by keys. Each row starts a new session, changes the slider and compares the text with
 * the quality the position stands for. Position 10 is quality zero and each step is worth 0.01, so
 * the range 0 to 110 runs from -0.10 to 1.00.
 */
#include "res/main_dlg_controls.h"
#include "tests/ui/main_dlg_session.h"

#include <QRegularExpression>
#include <QSlider>
#include <QtTest>

namespace tarnwick {

namespace {

// "-0.10 (64 Kpbs)": the quality with two decimals and a bitrate figure.
const QRegularExpression kQualityTextPattern(QStringLiteral("^(-?\\d\\.\\d\\d) \\((\\d+) Kpbs\\)$"));

} // namespace

// The quality slider and the text beside it.
class MainDlgQualityTest : public QObject {
    Q_OBJECT
private slots:
    void sliderPositionShowsQuality_data();
    void sliderPositionShowsQuality();
    void keysMoveSliderAndText_data();
    void keysMoveSliderAndText();
};

void MainDlgQualityTest::sliderPositionShowsQuality_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("quality");
    QTest::newRow("0") << 0 << "-0.10";
    QTest::newRow("10") << 10 << "0.00";
    QTest::newRow("60") << 60 << "0.50";
    QTest::newRow("110") << 110 << "1.00";
}

void MainDlgQualityTest::sliderPositionShowsQuality()
{
    QFETCH(int, position);
    QFETCH(QString, quality);
    MainDlgSession session;
    session.Item<QSlider>(MainDlgControl::kQualitySlider)->setValue(position);
    const QRegularExpressionMatch shown = kQualityTextPattern.match(QualityShown(session));
    QVERIFY2(shown.hasMatch(), qPrintable(QualityShown(session)));
    QCOMPARE(shown.captured(1), quality);
    // The figure grows with the quality: 64 below, 128 at, more above 0.40.
    const int kbps = shown.captured(2).toInt();
    // Position 50, quality 0.40, divides the rows: 0 and 10 must show less than 128, 60 and 110
    // more. Exactly 128 fails on both sides, so a row for 50 would need a check of its own.
    QVERIFY(position < 50 ? kbps > 0 && kbps < 128 : kbps > 128);
}

void MainDlgQualityTest::keysMoveSliderAndText_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("position");
    QTest::newRow("right") << 50 << int(Qt::Key_Right) << 51;
    QTest::newRow("left") << 50 << int(Qt::Key_Left) << 49;
    // Up lowers the position and Down raises it, as Page Up and Page Down do in steps of 10.
    QTest::newRow("up") << 50 << int(Qt::Key_Up) << 49;
    QTest::newRow("down") << 50 << int(Qt::Key_Down) << 51;
    QTest::newRow("page up") << 50 << int(Qt::Key_PageUp) << 40;
    QTest::newRow("page down") << 50 << int(Qt::Key_PageDown) << 60;
    QTest::newRow("home") << 50 << int(Qt::Key_Home) << 0;
    QTest::newRow("end") << 50 << int(Qt::Key_End) << 110;
    // At either end the move is cut off: 110 stays 110, and 5 less 10 stops at 0.
    QTest::newRow("right at the end") << 110 << int(Qt::Key_Right) << 110;
    QTest::newRow("page up near the start") << 5 << int(Qt::Key_PageUp) << 0;
}

void MainDlgQualityTest::keysMoveSliderAndText()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, position);
    MainDlgSession session;
    QSlider& slider = *session.Item<QSlider>(MainDlgControl::kQualitySlider);
    slider.setValue(start);
    QTest::keyClick(&slider, Qt::Key(key));
    QCOMPARE(slider.value(), position);
    // The opening bracket ends the number, so that 0.41 for position 51 cannot match a longer
    // figure.
    QVERIFY(QualityShown(session).startsWith(ExpectedQuality(position) + QStringLiteral(" (")));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::MainDlgQualityTest)
#include "main_dlg_quality_test.moc"
