#include "tests/support/ogg_decoder.h"
#include "tests/ui/convert_run.h"

#include <QtTest>

namespace tarnwick {

namespace fs = std::filesystem;

// Run on each window system the program is for (X11, Wayland) as well as
// offscreen: the window maps, takes a drop and converts it.
class WindowSystemTest : public QObject {
    Q_OBJECT
private slots:
    void windowMapsAndConverts();
};

void WindowSystemTest::windowMapsAndConverts()
{
    MainDlgSession session;
    QVERIFY(QTest::qWaitForWindowExposed(&session.dlg()));
    WriteSource(session.dir().path(), kStereo);
    QVERIFY(session.DropOnList({QString::fromLatin1(kStereo.name)}));
    SetOutputFolder(session, false, {});

    ConvertRun run(session);
    QVERIFY(run.Press());

    QVERIFY(run.messages.empty());
    QVERIFY(run.result.has_value());
    const std::string output = PathText(session / "take1.ogg");
    QCOMPARE(run.result->outputs, std::vector<std::string> {output});
    const std::optional<DecodedOgg> decoded = DecodeOggFile(output);
    QVERIFY(decoded.has_value());
    QCOMPARE(decoded->frames(), int64_t(kStereo.frames));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::WindowSystemTest)
#include "window_system_test.moc"
