// The status note: how it words a day, how it breaks into its room, how it fades, and the name a
// screen reader reads.
#include "ui/StatusLine.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QDate>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QtTest>

namespace {

// Checks StatusLine in two ways: its static functions, shortDate and lines, run from data tables
// with the locale, font metrics and width passed in, while showing and fading run on a live widget
// inside a frame. The tables write a no-break space as an underscore, which joined() turns into
// the real character just before use. The widget tests set the hold and fade times, call
// showMessage and then poll, because the note changes state only while the event loop runs. Each
// of them builds its own frame and line, so no state passes between tests.
const QChar nbsp(0x00A0);

QString joined(QString text)
{
    return text.replace(QLatin1Char('_'), nbsp);
}

} // namespace

class TestStatusLine : public QObject {
    Q_OBJECT
private slots:
    void shortDate_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text"); // '_' for a no-break space
        QTest::newRow("C") << "C" << QDate(2026, 12, 17) << "17_Dec_2026";
        QTest::newRow("British") << "en_GB" << QDate(2026, 12, 17) << "17_Dec_2026";
        // The 7th shows that a one-digit day gets no leading zero, which the 17th could not.
        QTest::newRow("American: month first, comma") << "en_US" << QDate(2026, 12, 7) << "Dec_7,_2026";
        QTest::newRow("German: its own month name") << "de_DE" << QDate(2026, 3, 7) << "7._M\u00E4rz_2026";
    }
    void shortDate()
    {
        QFETCH(QString, locale);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        QCOMPARE(StatusLine::shortDate(date, QLocale(locale)), joined(text));
    }

    void lines_data()
    {
        QTest::addColumn<QString>("message"); // '_' for a no-break space
        QTest::addColumn<QString>("room");    // a text as wide as the line
        QTest::addColumn<int>("maxLines");
        QTest::addColumn<QStringList>("lines"); // "..." at the end: cut somewhere in what comes before
        QTest::newRow("fits") << "Stored for Ann Lee" << "Stored for Ann Lee" << 2 << QStringList{"Stored for Ann Lee"};
        // "17" would still fit the first line, but the blank before it is a no-break space, so the
        // break falls after "Lee," and the date stays whole.
        QTest::newRow("breaks at the last blank that fits")
            << "Stored for Ann Lee, 17_Dec_2026" << "Stored for Ann Lee, 17" << 2
            << QStringList{"Stored for Ann Lee,", "17_Dec_2026"};
        QTest::newRow("one line: cut at its end")
            << "Stored for Ann Lee, 17_Dec_2026" << "Stored for Ann Lee, 17" << 1
            << QStringList{"Stored for Ann Lee, 17_Dec_2026..."};
        // The long name doesn't fit after "Stored for", and its hyphen is no place to break. The
        // last line allowed takes all the rest and is cut.
        QTest::newRow("second line cut too")
            << "Stored for Maximiliane-Theodora Wolkenstein-Rodenegg, 17_Dec_2026" << "Stored for Ann Lee, 17" << 2
            << QStringList{"Stored for", "Maximiliane-Theodora Wolkenstein-Rodenegg, 17_Dec_2026..."};
        // With no blank inside the room, the word is cut where it stands, and "Lee" does not move
        // to a second line although two are allowed.
        QTest::newRow("one word wider than the line")
            << "Wolkenstein-Rodenegg-Maximiliane Lee" << "Wolkenstein" << 2
            << QStringList{"Wolkenstein-Rodenegg-Maximiliane Lee..."};
    }
    void lines()
    {
        QFETCH(QString, message);
        QFETCH(QString, room);
        QFETCH(int, maxLines);
        QFETCH(QStringList, lines);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setPixelSize(11);
        const QFontMetrics metrics(font);
        // Measured with the same metrics that lines() gets, so the tables can give the room as a
        // text instead of a pixel count.
        const int width = metrics.horizontalAdvance(room);
        const QStringList got = StatusLine::lines(joined(message), metrics, width, maxLines);
        // A wrong count ends the test here, which keeps lines[i] below within range.
        QCOMPARE(got.size(), lines.size());
        for (int i = 0; i < got.size(); ++i) {
            QVERIFY2(metrics.horizontalAdvance(got[i]) <= width, qPrintable(got[i]));
            QString expected = joined(lines[i]);
            if (expected.endsWith(QLatin1String("..."))) {
                // Where the cut falls depends on the font, so only its form is checked: "Wolk"
                // plus an ellipsis would pass, as "Wolk" begins the expected text. The size check
                // refuses a lone ellipsis, since an empty text begins every text.
                expected.chop(3);
                QVERIFY2(got[i].endsWith(QChar(0x2026)), qPrintable(got[i]));
                QVERIFY2(got[i].size() > 1 && expected.startsWith(got[i].chopped(1)), qPrintable(got[i]));
            } else {
                QCOMPARE(got[i], expected);
            }
        }
    }

    void showsThenFadesAway()
    {
        QWidget frame;
        StatusLine line(&frame);
        line.setGeometry(8, 8, 200, 20);
        frame.show();
        // Showing a frame also shows its children unless they were hidden explicitly, so the line
        // must have hidden itself.
        QVERIFY(line.isHidden());
        line.setHoldDuration(10);
        // The fade is much longer than the hold, so that the polling below can catch it under way.
        line.setFadeDuration(300);

        line.showMessage(QStringLiteral("Exported 3 records to out.csv"));
        QVERIFY(line.isVisible());
        QCOMPARE(line.message(), QStringLiteral("Exported 3 records to out.csv"));
        QCOMPARE(line.toolTip(), line.message());
        // Qt owns this interface, so it is not deleted here. It is asked again after the fade to
        // show that the name follows the message.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&line);
        QVERIFY(spoken);
        QCOMPARE(spoken->text(QAccessible::Name), line.message());

        QTRY_VERIFY(line.isFading());
        QTRY_VERIFY(!line.isShowingMessage());
        QVERIFY(line.isHidden());
        QCOMPARE(line.message(), QString());
        QCOMPARE(spoken->text(QAccessible::Name), QString());
    }

    // A note that comes while the one before fades is shown whole and for its own time: the
    // fading of the old one must not take the new one away.
    void newNoteWhileFading()
    {
        QWidget frame;
        StatusLine line(&frame);
        line.setGeometry(8, 8, 200, 20);
        frame.show();
        line.setHoldDuration(1);
        // Long enough that the first note is still fading when the second one comes.
        line.setFadeDuration(60000);
        line.showMessage(QStringLiteral("first"));
        QTRY_VERIFY(line.isFading());

        // Must be raised before showMessage, or the second note would start its own fade during
        // the wait below.
        line.setHoldDuration(60000);
        line.showMessage(QStringLiteral("second"));
        QVERIFY(!line.isFading());
        auto* opacity = qobject_cast<QGraphicsOpacityEffect*>(line.graphicsEffect());
        QVERIFY(opacity);
        QCOMPARE(opacity->opacity(), 1.0);
        // Lets the event loop run, so that anything left of the old fade would get its chance to
        // hide the new note.
        QTest::qWait(20);
        QVERIFY(line.isShowingMessage());
        QCOMPARE(line.message(), QStringLiteral("second"));
        QVERIFY(line.isVisible());
    }
};

QTEST_MAIN(TestStatusLine)
#include "tst_StatusLine.moc"
