#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "tests/support/held_probes.h"
#include "tests/ui/convert_run.h"
#include "ui/file_list/background_listing.h"
#include "ui/file_list/file_list_ctrl.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QtTest>

#include <optional>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

const QStringList kDropped {"a.wav", "b.wav", "c.wav", "d.wav"};
const QString kListingTwo = QStringLiteral("ファイルをリストアップしています (2)");
const QString kWaitingTwo = QStringLiteral("リストアップが終わると変換します (2)");

const char* const kHeldEnding = "/c.wav";

// A session whose list reads storage on which the probe of c.wav is held,
// with a.wav ... d.wav beside it, and the files dropped: a and b are listed,
// c is held, d waits behind it.
class HeldListing {
public:
    explicit HeldListing(HeldProbes& heldProbes)
        : held(heldProbes)
    {
        for (const QString& name : kDropped)
            WriteSource(session.dir().path(), {qPrintable(name), kStereo.format, 441});
        session.dlg().SetListingAccess(held.Access());
        // Outputs beside their inputs, set while the dialog still takes input.
        SetOutputFolder(session, false, {});
    }

    bool DropAndHold()
    {
        QList<QUrl> urls;
        for (const QString& name : kDropped)
            urls << session.UrlOf(name);
        if (!Drop(session.List(), urls))
            return false;
        held.WaitUntilHeld(1);
        return QTest::qWaitFor([this] { return session.ColumnTexts(kColumnName).size() == 2; });
    }

    bool Listing() const { return session.List().Listing().IsListing(); }
    QString Status() { return session.dlg().GetDlgItemText(MainDlgControl::kStatusText); }
    QString ButtonText() { return session.dlg().GetDlgItemText(MainDlgControl::kConvertButton); }

    // Lets the held probe come back, and waits until it is back.
    void ReleaseAndWait()
    {
        held.Release();
        QVERIFY(QTest::qWaitFor([this] { return held.StillHeld() == 0; }));
    }

    HeldProbes& held;
    MainDlgSession session;
};

} // namespace

class ListingTest : public QObject {
    Q_OBJECT
private slots:
    void rowsAppearAsTheyAreFoundWithTheCountShown();
    void meanwhileTheListTakesDropsSortsAndDeletes();
    void clearStopsTheListing();
    void convertStartsWhenTheListingEndsWithEveryRow();
    void stopWhileWaitingStartsNothing_data();
    void stopWhileWaitingStartsNothing();
    void exitNeverWaitsForStorage();
};

void ListingTest::rowsAppearAsTheyAreFoundWithTheCountShown()
{
    HeldProbes held(kHeldEnding);
    HeldListing listing(held);
    listing.session.dlg().SetDlgItemText(MainDlgControl::kStatusText, QStringLiteral("完了"));
    QVERIFY(listing.DropAndHold());

    QCOMPARE(listing.session.ColumnTexts(kColumnName), kDropped.mid(0, 2));
    QCOMPARE(listing.Status(), kListingTwo);
    QVERIFY(listing.Listing());

    listing.held.Release();
    QVERIFY(listing.session.WaitForList());
    QCOMPARE(listing.session.ColumnTexts(kColumnName), kDropped);
    QCOMPARE(listing.Status(), QStringLiteral("完了"));
}

// The rows present are sorted and deleted; rows found later, and a later
// drop's, are appended at the end.
void ListingTest::meanwhileTheListTakesDropsSortsAndDeletes()
{
    HeldProbes held(kHeldEnding);
    HeldListing listing(held);
    QVERIFY(listing.DropAndHold());
    CFileListCtrl& list = listing.session.List();

    emit list.header()->sectionClicked(kColumnName);
    QCOMPARE(listing.session.ColumnTexts(kColumnName), (QStringList {"b.wav", "a.wav"}));
    list.selectionModel()->select(list.model()->index(1, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QTest::mouseClick(listing.session.dlg().GetDlgItem(MainDlgControl::kDeleteButton), Qt::LeftButton);
    QVERIFY(Drop(list, {listing.session.UrlOf(QStringLiteral("a.wav"))}));
    QCOMPARE(listing.session.ColumnTexts(kColumnName), QStringList {"b.wav"});

    listing.held.Release();
    QVERIFY(listing.session.WaitForList());
    QCOMPARE(listing.session.ColumnTexts(kColumnName), (QStringList {"b.wav", "c.wav", "d.wav", "a.wav"}));
}

void ListingTest::clearStopsTheListing()
{
    HeldProbes held(kHeldEnding);
    HeldListing listing(held);
    QVERIFY(listing.DropAndHold());

    QTest::mouseClick(listing.session.dlg().GetDlgItem(MainDlgControl::kClearButton), Qt::LeftButton);
    QCOMPARE(listing.session.ColumnTexts(kColumnName), QStringList {});
    QVERIFY(!listing.Listing());
    QCOMPARE(listing.Status(), QString());

    // What the stopped listing was probing never reaches the list.
    listing.ReleaseAndWait();
    QVERIFY(listing.session.DropOnList({QStringLiteral("d.wav")}));
    QCOMPARE(listing.session.ColumnTexts(kColumnName), QStringList {"d.wav"});
}

void ListingTest::convertStartsWhenTheListingEndsWithEveryRow()
{
    HeldProbes held(kHeldEnding);
    HeldListing listing(held);
    QVERIFY(listing.DropAndHold());
    ConvertRun run(listing.session);

    run.Click();
    QCOMPARE(listing.ButtonText(), QStringLiteral("中止"));
    QCOMPARE(listing.Status(), kWaitingTwo);
    QVERIFY(!listing.session.dlg().IsBatchRunning());
    // Input is locked as during a batch.
    QVERIFY(!Drop(listing.session.List(), {listing.session.UrlOf(QStringLiteral("a.wav"))}));

    listing.held.Release();
    QVERIFY(QTest::qWaitFor([&] { return run.result.has_value(); }, kBatchTimeoutMs));
    std::vector<std::string> expected;
    for (const QString& name : kDropped)
        expected.push_back((listing.session / name.toStdString()).replace_extension(".ogg").string());
    QCOMPARE(run.result->outputs, expected);
    QVERIFY(run.messages.empty());
    QCOMPARE(listing.ButtonText(), QStringLiteral("変換"));
}

void ListingTest::stopWhileWaitingStartsNothing_data()
{
    AddStopWays();
}

void ListingTest::stopWhileWaitingStartsNothing()
{
    QFETCH(QString, way);
    HeldProbes held(kHeldEnding);
    HeldListing listing(held);
    QVERIFY(listing.DropAndHold());
    ConvertRun run(listing.session);
    run.Click();
    CMainDlg& dlg = listing.session.dlg();

    StopBy(way, listing.session);

    QVERIFY(dlg.isVisible());
    QVERIFY(!listing.Listing());
    QCOMPARE(listing.ButtonText(), QStringLiteral("変換"));
    QCOMPARE(listing.Status(), QString());
    listing.ReleaseAndWait();
    // Time for a listing or a batch that was not stopped to show itself.
    QTest::qWait(4 * BackgroundListing::kDeliveryIntervalMs);
    QVERIFY(!dlg.IsBatchRunning());
    QCOMPARE(listing.session.ColumnTexts(kColumnName), kDropped.mid(0, 2));
    QVERIFY(!fs::exists(listing.session / "a.ogg"));
    // The dialog takes input again.
    QVERIFY(listing.session.DropOnList({QStringLiteral("d.wav")}));
    QCOMPARE(listing.session.ColumnTexts(kColumnName), (QStringList {"a.wav", "b.wav", "d.wav"}));
}

// A probe that never comes back (a hung mount) holds neither Esc, which
// saves and ends, nor the dialog's end.
void ListingTest::exitNeverWaitsForStorage()
{
    HeldProbes held(kHeldEnding);
    std::optional<HeldListing> listing;
    listing.emplace(held);
    QVERIFY(listing->DropAndHold());
    CMainDlg& dlg = listing->session.dlg();

    QTest::keyClick(&listing->session.List(), Qt::Key_Escape);
    QVERIFY(!dlg.isVisible());
    QCOMPARE(dlg.result(), IDCANCEL);
    QVERIFY(fs::exists(listing->session.settingsPath()));

    listing.reset();
    QCOMPARE(held.StillHeld(), size_t(1));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::ListingTest)
#include "listing_test.moc"
