// The INI file, the settings read and writes, and the field splitter.
#include "store/FileError.h"
#include "store/IniFile.h"
#include "store/Settings.h"
#include "store/TStringParcer.h"

#include "TempProgramFolder.h"

#include <QtTest>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void parse_data();
    void parse();
    void findChar();
    void readSettings_data();
    void readSettings();
    void writeKeepsOtherLinesByteForByte_data();
    void writeKeepsOtherLinesByteForByte();
    void writeHistoriesRoundTrip();
    void overlongHistoryDropsItsCutField();
    void readSectionValuesAndLimits();
    void refusedWrite();
};

void TestSettings::parse_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fields");
    QTest::newRow("three") << "172,172.5,171" << QStringList{"172", "172.5", "171"};
    QTest::newRow("separators around and doubled") << ",a,,b," << QStringList{"a", "b"};
    QTest::newRow("one comma") << "," << QStringList{};
    QTest::newRow("commas only") << ",,," << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    QTest::newRow("equal fields kept") << "172,172" << QStringList{"172", "172"};
    QTest::newRow("one character") << "x" << QStringList{"x"};
    QTest::newRow("blanks kept") << " a , b" << QStringList{" a ", " b"};
    QTest::newRow("255 characters") << QString(255, 'z') << QStringList{QString(255, 'z')};
    // Positions are not 8-bit: a long history splits whole.
    QString longText;
    QStringList longFields;
    for (int i = 0; i < 200; ++i) {
        longFields << QString::number(100 + i) + QStringLiteral(".5");
    }
    longText = longFields.join(',');
    QTest::newRow("long history") << longText << longFields;
}

void TestSettings::parse()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fields);
    TStringParcer parcer;
    parcer.Items << QStringLiteral("left over");
    parcer.Text = text;
    parcer.Parse(QLatin1Char(','));
    QCOMPARE(parcer.Items, fields);
}

void TestSettings::findChar()
{
    const QString text = QStringLiteral(",,a,");
    QCOMPARE(TStringParcer::FindChar(',', text, 1), 1);
    QCOMPARE(TStringParcer::FindChar(',', text, 3), 4);
    QCOMPARE(TStringParcer::FindOtherChar(',', text, 1), 3);
    QCOMPARE(TStringParcer::FindOtherChar(',', text, 4), 0);
    QCOMPARE(TStringParcer::FindChar(',', text, 5), 0); // beyond the end
}

void TestSettings::readSettings_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QStringList>("heights");
    QTest::addColumn<QStringList>("weights");
    QTest::newRow("small letters") << QByteArray("[options]\r\ncurrentuser=Ann Lee\r\n") << "Ann Lee"
                                   << QStringList{} << QStringList{};
    QTest::newRow("empty user") << QByteArray("[Options]\nCurrentUser=\n") << "" << QStringList{} << QStringList{};
    QTest::newRow("histories") << QByteArray("[InputValues]\r\nWeight=80,81.5,80.2\r\nHeight=172,,173,\r\n") << ""
                               << QStringList{"172", "173"} << QStringList{"80", "81.5", "80.2"};
    QTest::newRow("70-character user cut to 60") << ("[Options]\nCurrentUser=" + QByteArray(70, 'u')) << QString(60, 'u')
                                                 << QStringList{} << QStringList{};
    QTest::newRow("spaces and odd lines")
        << QByteArray("junk\n\n  [ Options ]  \n; comment\nno equals\n  CurrentUser  =  Bob Roe  \n[Other]\nCurrentUser=X\n")
        << "Bob Roe" << QStringList{} << QStringList{};
    QTest::newRow("first of a doubled key") << QByteArray("[Options]\nCurrentUser=A B\ncurrentUSER=C D\n") << "A B"
                                            << QStringList{} << QStringList{};
    QTest::newRow("windows-1252") << QByteArray("[Options]\nCurrentUser=J\xf6rg \x80\n") << QStringLiteral("J\u00f6rg \u20ac")
                                  << QStringList{} << QStringList{};
    QTest::newRow("binary junk") << QByteArray("\0\xff[\x01\n=\n[Options\nCurrentUser=Z Y\n", 33) << "Z Y"
                                 << QStringList{} << QStringList{};
}

void TestSettings::readSettings()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, user);
    QFETCH(QStringList, heights);
    QFETCH(QStringList, weights);
    TempProgramFolder folder;
    folder.write(QStringLiteral("zelvora.ini"), file);
    const InputHistories h = ReadSettings();
    QCOMPARE(CurrentUserName, user);
    QCOMPARE(h.heights, heights);
    QCOMPARE(h.weights, weights);
    QVERIFY(h.calories.isEmpty());
}

void TestSettings::writeKeepsOtherLinesByteForByte_data()
{
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("no file") << QByteArray() << QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n");
    QTest::newRow("in place")
        << QByteArray("; keep\n[OPTIONS]\n  currentuser = Old  \nOther=1\n\n[X]\nk=v")
        << QByteArray("; keep\n[OPTIONS]\nCurrentUser=Ann Lee\nOther=1\n\n[X]\nk=v");
    QTest::newRow("key added to section")
        << QByteArray("[Options]\r\nOther=1\r\n\r\n[X]\r\n")
        << QByteArray("[Options]\r\nOther=1\r\nCurrentUser=Ann Lee\r\n\r\n[X]\r\n");
    QTest::newRow("section added, no final line end")
        << QByteArray("[X]\nk=v")
        << QByteArray("[X]\nk=v\r\n\r\n[Options]\r\nCurrentUser=Ann Lee\r\n");
}

void TestSettings::writeKeepsOtherLinesByteForByte()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, after);
    TempProgramFolder folder;
    if (!before.isEmpty())
        folder.write(QStringLiteral("zelvora.ini"), before);
    WriteCurrentUser(QStringLiteral("Ann Lee"));
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")), after);
}

void TestSettings::writeHistoriesRoundTrip()
{
    TempProgramFolder folder;
    WriteCurrentUser(QStringLiteral("Ann Lee"));
    WriteInputHistory({"172", "174"}, {}, {"2500"});
    QCOMPARE(folder.read(QStringLiteral("zelvora.ini")),
             QByteArray("[Options]\r\nCurrentUser=Ann Lee\r\n\r\n[InputValues]\r\nHeight=172,174\r\nWeight=\r\n"
                        "Calories=2500\r\n"));
    WriteInputHistory({"172", "174", "175"}, {"80"}, {"2500"});
    const InputHistories h = ReadSettings();
    QCOMPARE(CurrentUserName, QStringLiteral("Ann Lee"));
    QCOMPARE(h.heights, (QStringList{"172", "174", "175"}));
    QCOMPARE(h.weights, QStringList{"80"});
    QCOMPARE(h.calories, QStringList{"2500"});

    WriteCurrentUser(QString());
    ReadSettings();
    QCOMPARE(CurrentUserName, QStringLiteral("Ann Lee")); // an empty value counts as absent
}

void TestSettings::readSectionValuesAndLimits()
{
    TempProgramFolder folder;
    folder.write(QStringLiteral("t.ini"), "[S]\nq=\"quoted\"\nlong=" + QByteArray(3000, 'v') + "\nnoval\n");
    const IniFile ini(folder.file(QStringLiteral("t.ini")));
    const auto keys = ini.readSection(QStringLiteral("s"));
    QCOMPARE(keys.size(), 3);
    QCOMPARE(keys[0].second, QStringLiteral("quoted"));
    QCOMPARE(keys[1].second.size(), 2047);
    QCOMPARE(keys[2], (QPair<QString, QString>(QStringLiteral("noval"), QString())));
    QCOMPARE(ini.readString(QStringLiteral("S"), QStringLiteral("missing"), QStringLiteral("fb")), QStringLiteral("fb"));
    QVERIFY(IniFile(folder.file(QStringLiteral("none.ini"))).readSection(QStringLiteral("S")).isEmpty());
}

void TestSettings::refusedWrite()
{
    TempProgramFolder folder;
    const QString path = folder.file(QStringLiteral("NoFolder/zelvora.ini"));
    try {
        IniFile(path).writeString(QStringLiteral("Options"), QStringLiteral("CurrentUser"), QStringLiteral("x"));
        QFAIL("no error");
    } catch (const FileError& e) {
        QCOMPARE(e.text(), QStringLiteral("Unable to write to ") + path);
    }
    QVERIFY(!QFileInfo::exists(path));
}


void TestSettings::overlongHistoryDropsItsCutField()
{
    TempProgramFolder folder;
    QStringList heights;
    for (int i = 0; heights.join(',').size() < 2100; ++i)
        heights << QString::number(100 + i % 100) + QStringLiteral(".25");
    WriteInputHistory(heights, {"80"}, {});
    const QStringList read = ReadSettings().heights;
    // Every value read back is one that was written, in order; the cut one is not among them.
    QVERIFY(read.size() < heights.size());
    QCOMPARE(read, heights.mid(0, read.size()));
    QVERIFY(read.join(',').size() <= IniFile::MaxValueLength);
}

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
