/*
 * Checks the colour names in style sheets and the width of a drop-down's list. The names are
 * tested twice: on short texts with known results, then on the sheets that live widgets carry once
 * a main window has been asked for its pages. The second check looks only for a leftover "@", so
 * the first one has to prove that the colours are right.
 */
#include "app/MainWindow.h"
#include "ui/FrameStyle.h"

#include "TempProgramFolder.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QTest>

class TestFrameStyle : public QObject {
    Q_OBJECT

private slots:
    void sheetPutsInThePalette_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no names") << "QLabel { color: white; background: transparent; }"
                                  << "QLabel { color: white; background: transparent; }";
        QTest::newRow("one") << "QWidget#bar { background: @clNavy; }" << "QWidget#bar { background: #000080; }";
        // Names stand at the very start and end of the text and are ended by a space, a semicolon
        // or the end of the text, none of which may be swallowed.
        QTest::newRow("several, at the ends") << "@skinLight @accent;@paleBlue" << "#7E89D1 #A4ABDF;#DDE0F4";
        QTest::newRow("white and black roles")
            << "color: @textOnNavy; background: @fieldFill; color: @valueText; border: 1px solid @lineOnNavy;"
            << "color: #FFFFFF; background: #FFFFFF; color: #000000; border: 1px solid #FFFFFF;";
    }
    void sheetPutsInThePalette()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(FrameStyle::sheet(text.toLatin1().constData()), expected);
    }

    // A misspelt name would reach Qt as "@name" and the rule would silently draw nothing.
    void everyFramesSheetNamesOnlyPaletteColours()
    {
        // Declared before the window so that it is destroyed after it: the window is built on this
        // folder's stores.
        TempProgramFolder folder;
        MainWindow w(folder.stores(), false);
        // Runs from 0 to Household, so a page placed after Household in the enum would go
        // unchecked.
        for (int page = 0; page <= int(MainWindow::Page::Household); ++page)
            QVERIFY(w.frame(MainWindow::Page(page)));
        int sheets = 0;
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->styleSheet().isEmpty())
                continue;
            ++sheets;
            QVERIFY2(!widget->styleSheet().contains(QLatin1Char('@')), qPrintable(widget->objectName()));
        }
        // Without a lower bound the loop would also pass if it had met no sheets at all.
        QVERIFY(sheets >= 8);
    }

    // A drop-down measures one entry (Qt takes the last) for all of them: a longer one before it
    // still shows whole.
    void dropDownShowsLongerEntriesWhole()
    {
        QWidget frame;
        frame.resize(320, 200);
        QComboBox* box = FrameStyle::comboBox(&frame, QStringLiteral("box"), QRect(20, 20, 260, 21), true);
        const QString longer = QStringLiteral("Bartholomew Montgomery-Fitzgerald");
        // The longest entry sits in the middle, so measuring only the first or only the last one
        // gives a list that is too narrow.
        box->addItems({QStringLiteral("Al"), longer, QStringLiteral("Bo")});
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        box->showPopup();
        QAbstractItemView* list = box->view();
        QTRY_VERIFY(list->isVisible());
        QVERIFY(list->visualRect(list->model()->index(1, 0)).width()
                >= QFontMetrics(list->font()).horizontalAdvance(longer));
        box->hidePopup();
    }
};

QTEST_MAIN(TestFrameStyle)
#include "tst_FrameStyle.moc"
