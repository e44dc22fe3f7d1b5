// Cells painted from kept text: where the text lands in its cell, its colour when picked, an
// end cut off rather than drawn over the next cell, and a changed text drawn anew.
#include "ui/TextCellDelegate.h"

#include <QHeaderView>
#include <QImage>
#include <QTableWidget>
#include <QtTest>

namespace {

const QColor Ink(Qt::black);
const QColor Picked(Qt::white);

// The first and last pixel columns within the height of `cell` that hold `colour`.
QPair<int, int> inkSpan(const QImage& image, const QRect& cell, const QColor& colour)
{
    int first = -1, last = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = cell.top(); y <= cell.bottom(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // Antialiased edges blend with the ground; the glyphs' cores are the colour.
            if (qAbs(pixel.red() - colour.red()) < 40 && qAbs(pixel.green() - colour.green()) < 40
                && qAbs(pixel.blue() - colour.blue()) < 40) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

struct Table {
    QTableWidget view{1, 2};
    TextCellDelegate* cells = new TextCellDelegate(&view);

    explicit Table(const QString& text, Qt::Alignment alignment)
    {
        view.setItemDelegate(cells);
        view.horizontalHeader()->hide();
        view.verticalHeader()->hide();
        view.setShowGrid(false);
        view.setFrameShape(QFrame::NoFrame);
        view.setFont(QFont(QStringLiteral("Liberation Sans"), 9));
        view.setColumnWidth(0, 60);
        view.setColumnWidth(1, 60);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, Qt::yellow);
        palette.setColor(QPalette::Text, Ink);
        palette.setColor(QPalette::Highlight, Qt::darkBlue);
        palette.setColor(QPalette::HighlightedText, Picked);
        view.setPalette(palette);
        auto* item = new QTableWidgetItem(text);
        item->setTextAlignment(alignment | Qt::AlignVCenter);
        view.setItem(0, 0, item);
        view.resize(130, 40);
    }
    QImage shot() { return view.viewport()->grab().toImage(); }
    QRect cell() const { return view.visualRect(view.model()->index(0, 0)); }
};

} // namespace

class TestTextCellDelegate : public QObject {
    Q_OBJECT
private slots:
    void placesTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("alignment");
        QTest::addColumn<bool>("picked");
        QTest::newRow("left") << "71.5" << int(Qt::AlignLeft) << false;
        QTest::newRow("right") << "71.5" << int(Qt::AlignRight) << false;
        QTest::newRow("right, picked: the picked text colour") << "71.5" << int(Qt::AlignRight) << true;
        QTest::newRow("too long: cut inside its cell") << "Wolfeschlegelsteinhausen" << int(Qt::AlignLeft) << false;
    }
    void placesTheText()
    {
        QFETCH(QString, text);
        QFETCH(int, alignment);
        QFETCH(bool, picked);
        Table table(text, Qt::Alignment(alignment));
        if (picked)
            table.view.selectRow(0);
        const QRect cell = table.cell();
        const auto [first, last] = inkSpan(table.shot(), cell, picked ? Picked : Ink);
        QVERIFY2(first >= cell.left() && last <= cell.right(), qPrintable(QStringLiteral("ink at %1..%2").arg(first).arg(last)));
        const int margin = 6;
        if (alignment & Qt::AlignRight)
            QVERIFY2(last >= cell.right() - margin, qPrintable(QString::number(last)));
        else
            QVERIFY2(first <= cell.left() + margin, qPrintable(QString::number(first)));
    }

    void drawsAChangedText()
    {
        Table table(QStringLiteral("1"), Qt::AlignLeft);
        const QRect cell = table.cell();
        const int narrow = inkSpan(table.shot(), cell, Ink).second;
        table.view.item(0, 0)->setText(QStringLiteral("1111"));
        const int wide = inkSpan(table.shot(), cell, Ink).second;
        QVERIFY2(wide > narrow + 5, qPrintable(QStringLiteral("%1 then %2").arg(narrow).arg(wide)));
    }

    // The same text in a larger font is placed by its size in that font: right-aligned, it
    // starts further left, not cut off where the smaller one would end.
    void placesTheTextByItsOwnFont()
    {
        Table table(QStringLiteral("1111"), Qt::AlignRight);
        const QRect cell = table.cell();
        const int small = inkSpan(table.shot(), cell, Ink).first;
        table.view.item(0, 0)->setFont(QFont(QStringLiteral("Liberation Sans"), 14));
        const int large = inkSpan(table.shot(), cell, Ink).first;
        QVERIFY2(large < small - 5, qPrintable(QStringLiteral("%1 then %2").arg(small).arg(large)));
    }
};

QTEST_MAIN(TestTextCellDelegate)
#include "tst_TextCellDelegate.moc"
