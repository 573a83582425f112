/*
 * Drives the main dialog's file list through drops, header clicks, the Delete key, buttons and the
 * add-files action, then compares the column texts and Rows() with the expected rows. Every test
 * opens its own MainDlgSession and writes its files into the session's folder before it drops or
 * chooses them. A test that calls Drop itself also calls WaitForList before it compares, so that
 * the rows are in place. The _data functions hold the cases for the slots of the same name.
 */
#include "res/main_dlg_controls.h"
#include "tests/support/drop_events.h"
#include "tests/support/effective_user.h"
#include "tests/support/wav_builder.h"
#include "tests/ui/main_dlg_session.h"
#include "ui/file_list/file_list_ctrl.h"

#include <QAbstractButton>
#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

namespace tarnwick {

namespace fs = std::filesystem;

namespace {

// A WAV file of the common layout whose sample data is dataBytes long.
void WriteWav(const fs::path& path, size_t dataBytes = 4)
{
    WriteFile(path, CommonWav({}, std::vector<int16_t>(dataBytes / 2, 0)));
}

void ClickHeader(CFileListCtrl& list, int column)
{
    QHeaderView& header = *list.header();
    // The middle keeps the click away from the section's edges, where a press starts a resize
    // instead of a sort. A section 100 wide at position 0 is clicked at x = 50.
    const QPoint middle(header.sectionViewportPosition(column) + header.sectionSize(column) / 2, header.height() / 2);
    QTest::mouseClick(header.viewport(), Qt::LeftButton, Qt::NoModifier, middle);
}

void SelectRows(CFileListCtrl& list, const QList<int>& rows)
{
    // Clearing first makes the given rows the whole selection, so an empty list leaves nothing
    // selected. The Rows flag extends each selection over all columns, which selectedRows() needs
    // before it reports a row.
    list.selectionModel()->clearSelection();
    for (const int row : rows)
        list.selectionModel()->select(list.model()->index(row, 0),
                                      QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

} // namespace

class FileListTest : public QObject {
    Q_OBJECT
private slots:
    void dropAddsRowsInDropOrder_data();
    void dropAddsRowsInDropOrder();
    void rowShowsTheFileFacts();
    void oddDropsAddWhatCanBeRead_data();
    void oddDropsAddWhatCanBeRead();
    void headerClickSortsAsText();
    void deleteRemovesSelectedRows_data();
    void deleteRemovesSelectedRows();
    void clearRemovesEveryRow();
    void addFilesOffersWavFilesInAnyCase();
};

void FileListTest::dropAddsRowsInDropOrder_data()
{
    QTest::addColumn<bool>("searchSub");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("WAV files among others")
        << true << QStringList {"x.WAV", "y.wav", "z.txt"} << QStringList {"x.WAV", "y.wav"};
    QTest::newRow("drop order, not name order")
        << true << QStringList {"y.wav", "x.WAV"} << QStringList {"y.wav", "x.WAV"};
    QTest::newRow("same file twice") << true << QStringList {"y.wav", "y.wav"} << QStringList {"y.wav", "y.wav"};
    // A file called just wav is taken without any dot, but .wave does not count as .wav.
    QTest::newRow("name only wav, and .wave") << true << QStringList {"wav", "x.wave"} << QStringList {"wav"};
    // The subfolder's b.wav comes before the files of rec itself. Neither notes.txt nor d.wav in
    // .hidden gives a row.
    QTest::newRow("folder with subfolders") << true << QStringList {"rec"} << QStringList {"b.wav", "a.wav", "c.WAV"};
    QTest::newRow("folder without subfolders") << false << QStringList {"rec"} << QStringList {"a.wav", "c.WAV"};
    QTest::newRow("folder after a file") << false << QStringList {"y.wav", "rec"}
                                         << QStringList {"y.wav", "a.wav", "c.WAV"};
    QTest::newRow("non-local URL") << true << QStringList {"https://example.org/y.wav"} << QStringList {};
}

void FileListTest::dropAddsRowsInDropOrder()
{
    QFETCH(bool, searchSub);
    QFETCH(QStringList, dropped);
    QFETCH(QStringList, names);
    MainDlgSession session;
    // Every file gets the same WAV content, z.txt and notes.txt too, so a file that is left out is
    // left out for its name or place.
    for (const char* name : {"x.WAV", "y.wav", "z.txt", "wav", "x.wave", "rec/a.wav", "rec/c.WAV", "rec/notes.txt",
                             "rec/sub/b.wav", "rec/.hidden/d.wav"}) {
        fs::create_directories((session / name).parent_path());
        WriteWav(session / name);
    }
    // The box starts checked, so one click turns the subfolder search off; the true cases leave it
    // alone.
    if (!searchSub)
        QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kEnableSubCheck), Qt::LeftButton);
    QList<QUrl> urls;
    for (const QString& path : dropped)
        urls << (path.contains(QLatin1Char(':')) ? QUrl(path) : session.UrlOf(path));
    QVERIFY(Drop(session.List(), urls));
    QVERIFY(session.WaitForList());
    QCOMPARE(session.ColumnTexts(kColumnName), names);
}

void FileListTest::rowShowsTheFileFacts()
{
    MainDlgSession session;
    // 28 samples of two bytes each give the 56 expected under Size. The rate is expected unscaled,
    // as 22050.
    WriteFile(session / "take1.wav", CommonWav({.channels = 1, .sampleRate = 22050}, std::vector<int16_t>(28, 0)));
    QVERIFY(session.DropOnList({QStringLiteral("take1.wav")}));
    const QString folder = QString::fromStdString(session.dir().path().string() + "/");
    const QStringList expected {"take1.wav", "22050", "16", "1", "56", folder};
    const QStringList titles {"ファイル名", "Khz", "Bit", "Ch", "Size", "パス"};
    const QList<int> widths {100, 50, 50, 50, 100, 160};
    const CFileListCtrl& list = session.List();
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(session.ColumnTexts(column), QStringList {expected[column]});
        QCOMPARE(list.model()->headerData(column, Qt::Horizontal).toString(), titles[column]);
        QCOMPARE(list.header()->sectionSize(column), widths[column]);
        QCOMPARE(list.model()->index(0, column).data(Qt::TextAlignmentRole).value<Qt::Alignment>()
                     & Qt::AlignHorizontal_Mask,
                 Qt::AlignLeft);
    }
}

void FileListTest::oddDropsAddWhatCanBeRead_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("unreadable file") << ""
                                     << "locked.wav" << QStringList {};
    QTest::newRow("folder without permission") << ""
                                               << "closed" << QStringList {};
    QTest::newRow("broken link") << ""
                                 << "dangling.wav" << QStringList {};
    QTest::newRow("link to itself") << ""
                                    << "loop.wav" << QStringList {};
    QTest::newRow("missing file") << ""
                                  << "gone.wav" << QStringList {};
    // The %00 decodes to a NUL byte. As ok.txt exists, a name cut off at the NUL would find a real
    // file, yet no row may appear.
    QTest::newRow("NUL in the name") << ""
                                     << "ok.txt%00.wav" << QStringList {};
    QTest::newRow("shorter than a header") << ""
                                           << "short.wav" << QStringList {"short.wav"};
    // The bytes FF and FE cannot occur in UTF-8, so each shows as one replacement character before
    // raw.wav.
    QTest::newRow("name not valid UTF-8")
        << ""
        << "%FF%FEraw.wav" << QStringList {QString::fromUtf8("\xef\xbf\xbd\xef\xbf\xbdraw.wav")};
    QTest::newRow("readable folder beside closed one") << ""
                                                       << "open" << QStringList {"fine.wav"};
    // A short.wav does exist at this path on this machine, so the host name alone must keep it
    // out.
    QTest::newRow("file of another host") << "otherhost"
                                          << "short.wav" << QStringList {};
    QTest::newRow("this host by name") << "localhost"
                                       << "short.wav" << QStringList {"short.wav"};
}

void FileListTest::oddDropsAddWhatCanBeRead()
{
    QFETCH(QString, host);
    QFETCH(QString, url);
    QFETCH(QStringList, names);
    MainDlgSession session;
    const fs::path& dir = session.dir().path();
    // The unprivileged user must reach the folder to find what it cannot read.
    fs::permissions(dir, fs::perms::all);
    WriteWav(dir / "locked.wav");
    fs::permissions(dir / "locked.wav", fs::perms::none);
    fs::create_directories(dir / "closed");
    WriteWav(dir / "closed/inside.wav");
    fs::permissions(dir / "closed", fs::perms::none);
    fs::create_symlink(dir / "nowhere.wav", dir / "dangling.wav");
    fs::create_symlink(dir / "loop.wav", dir / "loop.wav");
    WriteWav(dir / "ok.txt");
    // Four bytes hold the RIFF mark but not a whole header; the row is still expected, with a size
    // of 0.
    WriteFile(dir / "short.wav", Bytes {'R', 'I', 'F', 'F'});
    WriteWav(dir / "\xff\xferaw.wav");
    fs::create_directories(dir / "open/closed");
    WriteWav(dir / "open/fine.wav");
    fs::permissions(dir / "open/closed", fs::perms::none);

    const QUrl dropped =
        QUrl::fromEncoded("file://" + host.toLatin1() + QByteArray::fromStdString(dir.string()) + "/" + url.toLatin1());
    {
        // Root ignores permission bits, so the drop runs as another user. The wait belongs in the
        // same scope, or files read after the drop returns could be opened with the test's own
        // rights.
        const ScopedUnprivilegedUser nobody;
        QVERIFY(Drop(session.List(), {dropped}));
        QVERIFY(session.WaitForList());
    }
    QCOMPARE(session.ColumnTexts(kColumnName), names);
    if (url.startsWith(QLatin1String("%FF"))) {
        // The row keeps the name's bytes, so the file can still be opened.
        QCOMPARE(session.List().Rows().front().InputPath(), (dir / "\xff\xferaw.wav").string());
    }
    if (names == QStringList {"short.wav"})
        QCOMPARE(session.ColumnTexts(kColumnSize), QStringList {"0"});
}

void FileListTest::headerClickSortsAsText()
{
    MainDlgSession session;
    // The sizes are chosen so that text and number order differ: as text 1000 < 8 < 998, as
    // numbers 8 < 998 < 1000.
    WriteWav(session / "a.wav", 1000);
    WriteWav(session / "b.wav", 998);
    WriteWav(session / "c.wav", 8);
    QVERIFY(session.DropOnList({"a.wav", "b.wav", "c.wav"}));
    CFileListCtrl& list = session.List();
    SelectRows(list, {0});

    ClickHeader(list, kColumnSize);
    QCOMPARE(session.ColumnTexts(kColumnSize), (QStringList {"998", "8", "1000"}));
    // The selection moves with its row.
    QCOMPARE(list.selectionModel()->selectedRows().size(), 1);
    // a.wav was selected as row 0. Its 1000 is the smallest text, so the first, downward sort puts
    // it last, in row 2.
    QCOMPARE(list.selectionModel()->selectedRows().front().row(), 2);
    ClickHeader(list, kColumnSize);
    QCOMPARE(session.ColumnTexts(kColumnSize), (QStringList {"1000", "8", "998"}));
    // The rows the conversion takes are the rows shown.
    QCOMPARE(list.Rows().front().Name(), std::string("a.wav"));

    // Each column keeps its own direction; rows dropped later go to the end.
    ClickHeader(list, kColumnName);
    // Size now sorts upwards, yet the first click on this column still sorts downwards.
    QCOMPARE(session.ColumnTexts(kColumnName), (QStringList {"c.wav", "b.wav", "a.wav"}));
    QVERIFY(session.DropOnList({"b.wav"}));
    QCOMPARE(session.ColumnTexts(kColumnName), (QStringList {"c.wav", "b.wav", "a.wav", "b.wav"}));
}

void FileListTest::deleteRemovesSelectedRows_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<QStringList>("left");
    const QStringList all {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"};
    // Rows that are not adjacent show whether removing one upsets the others: once row 0 is gone,
    // the old row 2 is row 1.
    QTest::newRow("Delete key, three rows") << true << QList<int> {0, 2, 4} << QStringList {"b.wav", "d.wav"};
    QTest::newRow("Delete key, none") << true << QList<int> {} << all;
    QTest::newRow("削除 button, three rows") << false << QList<int> {1, 2, 3} << QStringList {"a.wav", "e.wav"};
    QTest::newRow("削除 button, none") << false << QList<int> {} << all;
}

void FileListTest::deleteRemovesSelectedRows()
{
    QFETCH(bool, byKey);
    QFETCH(QList<int>, selected);
    QFETCH(QStringList, left);
    MainDlgSession session;
    for (const char* name : {"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"})
        WriteWav(session / name);
    QVERIFY(session.DropOnList({"a.wav", "b.wav", "c.wav", "d.wav", "e.wav"}));
    CFileListCtrl& list = session.List();
    SelectRows(list, selected);
    if (byKey)
        QTest::keyClick(&list, Qt::Key_Delete);
    else
        QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kDeleteButton), Qt::LeftButton);
    QCOMPARE(session.ColumnTexts(kColumnName), left);
    QCOMPARE(list.Rows().size(), size_t(left.size()));
}

void FileListTest::clearRemovesEveryRow()
{
    MainDlgSession session;
    WriteWav(session / "a.wav");
    QVERIFY(session.DropOnList({"a.wav", "a.wav"}));
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kClearButton), Qt::LeftButton);
    QCOMPARE(session.ColumnTexts(kColumnName), QStringList());
    QTest::mouseClick(session.dlg().GetDlgItem(MainDlgControl::kClearButton), Qt::LeftButton);
    QCOMPARE(session.List().Rows().size(), size_t(0));
}

// The chooser takes what a drop takes: .wav in any case, nothing else, in
// Qt's own chooser and in the system's (GTK's and the desktop portal's, which
// match the filter's patterns case-sensitively).
void FileListTest::addFilesOffersWavFilesInAnyCase()
{
    MainDlgSession session;
    const QStringList names {"a.wav", "b.WAV", "c.WaV", "d.txt"};
    for (const QString& name : names)
        WriteWav(session / name.toStdString());
    const QString folder = QString::fromStdString(session.dir().path().string());
    QStringList offered;
    QStringList matched;
    // trigger() below does not return while the chooser is open, so a timer has to work on it from
    // inside its event loop. The locals captured by reference stay alive meanwhile, as they belong
    // to the blocked function.
    QTimer chooserWatch;
    QObject::connect(&chooserWatch, &QTimer::timeout, [&] {
        auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        // A tick may come before the chooser is the active modal widget; the timer then simply
        // runs on.
        if (chooser == nullptr)
            return;
        chooserWatch.stop();
        const QString filter = chooser->nameFilters().constFirst();
        // Takes the text after the opening bracket, drops the closing one and splits at spaces: "X
        // (*.wav *.WAV)" gives *.wav and *.WAV.
        const QStringList patterns = filter.mid(filter.indexOf('(') + 1).chopped(1).split(' ', Qt::SkipEmptyParts);
        for (const QString& name : names) {
            for (const QString& pattern : patterns) {
                // The expression is case-sensitive by default, like the system choosers, so the
                // patterns themselves have to cover each spelling.
                if (QRegularExpression(QRegularExpression::wildcardToRegularExpression(pattern))
                        .match(name)
                        .hasMatch()) {
                    matched << name;
                    break;
                }
            }
        }
        auto* model = chooser->findChild<QFileSystemModel*>();
        // The model reads folders in the background, so its rows are looked at only on this
        // signal. It is connected before setDirectory, or a quick load could be missed.
        QObject::connect(model, &QFileSystemModel::directoryLoaded, chooser, [&, chooser, model](const QString& path) {
            if (path != folder)
                return;
            const QModelIndex parent = model->index(folder);
            for (int row = 0; row < model->rowCount(parent); ++row) {
                const QModelIndex file = model->index(row, 0, parent);
                // A name the filter rejects may stay in the model as a disabled entry, so being
                // listed is not enough.
                if (!model->isDir(file) && (model->flags(file) & Qt::ItemIsEnabled))
                    offered << file.data().toString();
            }
            // Rejecting ends the chooser's event loop and lets trigger() return with no file
            // chosen.
            chooser->reject();
        });
        chooser->setDirectory(folder);
    });
    chooserWatch.start(10);
    QAction* addFiles = nullptr;
    for (QAction* action : session.List().actions()) {
        if (action->text() == QStringLiteral("ファイルを追加"))
            addFiles = action;
    }
    QVERIFY(addFiles != nullptr);
    addFiles->trigger();
    QCOMPARE(matched, (QStringList {"a.wav", "b.WAV", "c.WaV"}));
    // Sorted because the model's order is not what is tested; matched already follows the order of
    // names.
    offered.sort();
    QCOMPARE(offered, (QStringList {"a.wav", "b.WAV", "c.WaV"}));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::FileListTest)
#include "file_list_test.moc"
