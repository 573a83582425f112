/*
 * Checks the folder box with drops and the folder browser with its modal tree dialog, against a
 * small folder tree made anew before each case. The browser tests first hand a handler to
 * WhenModal and then call Browse, because Browse holds the test until the handler has pressed a
 * button in the dialog. Path() turns names in that tree into the full paths that are compared.
 */
#include "tests/support/drop_events.h"
#include "tests/ui/modal_driver.h"
#include "ui/folder/folder_browser.h"
#include "ui/folder/folder_edit.h"
#include "ui/folder/folder_tree_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace tarnwick {

namespace {

QString StatusText(const QDialog& dialog)
{
    return dialog.findChild<QLabel*>(QStringLiteral("statusText"))->text();
}

} // namespace

class FolderTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void folderBoxTakesTheFolderOfTheFirstDrop_data();
    void folderBoxTakesTheFolderOfTheFirstDrop();
    void folderBoxRefusesDragsWithoutFiles();
    void browseShowsOnlyTheStartFolderAndBelow();
    void browseChoosesASubfolder();
    void browseCancelledKeepsThePath();
    void browseWithoutStartFolderShowsTheWholeFileSystem_data();
    void browseWithoutStartFolderShowsTheWholeFileSystem();

private:
    QString Path(const QString& name) const { return m_folder->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_folder;
};

// Qt Test runs init() before each test and each data row, so replacing m_folder gives every case
// an untouched tree; the old one is deleted with its QTemporaryDir.
void FolderTest::init()
{
    m_folder = std::make_unique<QTemporaryDir>();
    QDir root(m_folder->path());
    QVERIFY(root.mkpath(QStringLiteral("rec/sub")));
    QVERIFY(root.mkpath(QStringLiteral("other")));
    for (const char* name : {"rec/take1.wav", "rec/take2.wav", "other/take3.wav"}) {
        QFile file(root.filePath(QString::fromLatin1(name)));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }
}

void FolderTest::folderBoxTakesTheFolderOfTheFirstDrop_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<QString>("text");
    QTest::newRow("folder") << "" << QStringList {"rec"} << "rec/";
    QTest::newRow("file") << "" << QStringList {"rec/take1.wav"} << "rec/";
    // The first URL decides, even where the later ones agree on another folder.
    QTest::newRow("three files, first counts")
        << "" << QStringList {"other/take3.wav", "rec/take1.wav", "rec/take2.wav"} << "other/";
    QTest::newRow("nonexistent path") << "" << QStringList {"rec/gone.wav"} << "";
    QTest::newRow("non-local URL") << "" << QStringList {"https://example.org/rec"} << "";
    QTest::newRow("root") << "" << QStringList {"/"} << "/";
    QTest::newRow("this host by name") << "localhost" << QStringList {"rec/take1.wav"} << "rec/";
    QTest::newRow("file of another host") << "otherhost" << QStringList {"rec/take1.wav"} << "";
    QTest::newRow("NUL in the name") << "" << QStringList {"rec%00/take1.wav"} << "";
}

void FolderTest::folderBoxTakesTheFolderOfTheFirstDrop()
{
    QFETCH(QString, host);
    QFETCH(QStringList, dropped);
    QFETCH(QString, text);
    CFolderEdit box;
    box.setText(QStringLiteral("unchanged"));
    QList<QUrl> urls;
    for (const QString& name : dropped) {
        // In the last branch the percent sign is left out of the encoding, so rec%00 reaches the
        // URL as an encoded NUL instead of %2500; the slash stays as the separator.
        if (name.contains(QLatin1Char(':')))
            urls << QUrl(name);
        else if (name.startsWith(QLatin1Char('/')))
            urls << QUrl::fromLocalFile(name);
        else
            urls << QUrl::fromEncoded("file://" + host.toLatin1() + QUrl::toPercentEncoding(Path(name), "/%"));
    }
    // The drop is accepted even for URLs that give no folder; only the text shows that they were
    // not used.
    QVERIFY(Drop(box, urls));
    // An empty text means the drop must leave the box alone. A text with a leading slash is
    // already a full path, and the rest lies in the temporary folder.
    const QString expected = text.isEmpty() ? QStringLiteral("unchanged")
        : text.startsWith(QLatin1Char('/')) ? text
                                            : Path(text);
    QCOMPARE(box.text(), expected);
}

void FolderTest::folderBoxRefusesDragsWithoutFiles()
{
    CFolderEdit box;
    // The drag carries text only, and text that looks like a path is still refused.
    QVERIFY(!Drop(box, {}, QStringLiteral("/tmp")));
    QCOMPARE(box.text(), QString());
}

void FolderTest::browseShowsOnlyTheStartFolderAndBelow()
{
    CFolderBrowser browser(Path(QStringLiteral("rec")));
    WhenModal<FolderTreeDialog>([this](FolderTreeDialog& dialog) {
        auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("folderTree"));
        // The start folder is the single top row, so nothing beside it can be reached: other
        // exists, but selecting it below must fail.
        QCOMPARE(tree->model()->rowCount(tree->rootIndex()), 1);
        QCOMPARE(tree->model()->index(0, 0, tree->rootIndex()).data().toString(), QStringLiteral("rec"));
        QCOMPARE(dialog.windowTitle(), QStringLiteral("出力先フォルダ"));
        QCOMPARE(StatusText(dialog), Path(QStringLiteral("rec")));
        QVERIFY(!dialog.SelectFolder(Path(QStringLiteral("other"))));
        QVERIFY(dialog.SelectFolder(Path(QStringLiteral("rec/sub"))));
        QCOMPARE(StatusText(dialog), Path(QStringLiteral("rec/sub")));
        Press(dialog, "cancelButton");
    });
    QVERIFY(!browser.Browse(nullptr, QStringLiteral("出力先フォルダ")));
}

void FolderTest::browseChoosesASubfolder()
{
    CFolderBrowser browser(Path(QStringLiteral("rec")) + QLatin1Char('/'));
    WhenModal<FolderTreeDialog>([this](FolderTreeDialog& dialog) {
        QVERIFY(dialog.SelectFolder(Path(QStringLiteral("rec/sub"))));
        Press(dialog, "okButton");
    });
    QVERIFY(browser.Browse(nullptr, QStringLiteral("出力先フォルダ")));
    // The chosen path comes back with a closing slash, though the dialog's status text shows
    // rec/sub without one.
    QCOMPARE(browser.m_strPath, Path(QStringLiteral("rec/sub/")));
}

void FolderTest::browseCancelledKeepsThePath()
{
    CFolderBrowser browser(Path(QStringLiteral("rec/")));
    WhenModal<FolderTreeDialog>([this](FolderTreeDialog& dialog) {
        // Selecting first proves that cancelling, not the lack of a choice, keeps the path.
        QVERIFY(dialog.SelectFolder(Path(QStringLiteral("rec/sub"))));
        Press(dialog, "cancelButton");
    });
    QVERIFY(!browser.Browse(nullptr, QStringLiteral("出力先フォルダ")));
    QCOMPARE(browser.m_strPath, Path(QStringLiteral("rec/")));
}

void FolderTest::browseWithoutStartFolderShowsTheWholeFileSystem_data()
{
    QTest::addColumn<QString>("start");
    QTest::newRow("empty") << QString();
    // A start folder that does not exist is treated like an empty one: the tree begins at the
    // root.
    QTest::newRow("not a folder") << "/no/such/folder/";
}

void FolderTest::browseWithoutStartFolderShowsTheWholeFileSystem()
{
    QFETCH(QString, start);
    CFolderBrowser browser(start);
    WhenModal<FolderTreeDialog>([this](FolderTreeDialog& dialog) {
        QCOMPARE(StatusText(dialog), QStringLiteral("/"));
        QVERIFY(dialog.SelectFolder(Path(QStringLiteral("other"))));
        // Reaching other shows that the tree is not limited; going back to the root then checks
        // that its path gets no second slash.
        QVERIFY(dialog.SelectFolder(QStringLiteral("/")));
        Press(dialog, "okButton");
    });
    QVERIFY(browser.Browse(nullptr, QStringLiteral("出力先フォルダ")));
    QCOMPARE(browser.m_strPath, QStringLiteral("/"));
}

} // namespace tarnwick

QTEST_MAIN(tarnwick::FolderTest)
#include "folder_test.moc"
