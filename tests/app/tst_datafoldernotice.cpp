// The notice at start when the data folder can't be made or written: one error box naming the
// folder in full and the reason; none when the folder is usable.
#include "app/DataFolderNotice.h"
#include "store/ProgramFolder.h"

#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QFileInfo>
#include <QtTest>

class TestDataFolderNotice : public QObject {
    Q_OBJECT
private slots:
    void aFolderThatCantBeMadeIsToldWithItsPath();
    void aUsableFolderIsMadeWithoutAWord();
};

void TestDataFolderNotice::aFolderThatCantBeMadeIsToldWithItsPath()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("share"), "a file where the folder would be");
    const QString data = folder.file(QStringLiteral("share/zelvora"));
    ProgramFolder::setPath(data);
    RecordingMessages messages;

    DataFolderNotice::show(DataFolderNotice::check());

    QCOMPARE(messages.boxes.size(), 1);
    QCOMPARE(messages.boxes[0].kind, RecordingMessages::Kind::Error);
    QCOMPARE(messages.boxes[0].text,
             QStringLiteral("Zelvora can't keep its data in %1: %2 is not a folder.\nChanges can't be saved until it can.")
                 .arg(data, folder.file(QStringLiteral("share"))));
}

void TestDataFolderNotice::aUsableFolderIsMadeWithoutAWord()
{
    TempProgramFolder folder;
    ProgramFolder::setPath(folder.file(QStringLiteral("home/.local/share/zelvora")));
    RecordingMessages messages;

    DataFolderNotice::show(DataFolderNotice::check());

    QVERIFY(messages.boxes.isEmpty());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("home/.local/share/zelvora"))).isDir());
}

QTEST_GUILESS_MAIN(TestDataFolderNotice)
#include "tst_datafoldernotice.moc"
