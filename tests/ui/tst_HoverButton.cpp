#include "ui/HoverButton.h"

#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

namespace {

// Marks each event together with the look that was on the button when it arrived.
struct EventLog {
    QStringList entries;
    void hook(HoverButton* b)
    {
        b->OnClick = [this, b] { entries << QStringLiteral("click/%1").arg(lookName(b->lastLook())); };
        b->OnMouseDown = [this, b](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            entries << QStringLiteral("down/%1").arg(lookName(b->lastLook()));
        };
        b->OnMouseUp = [this, b](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) {
            entries << QStringLiteral("up/%1").arg(lookName(b->lastLook()));
        };
    }
    static QString lookName(HoverButton::Look look)
    {
        switch (look) {
        case HoverButton::Look::Normal: return QStringLiteral("normal");
        case HoverButton::Look::Hover: return QStringLiteral("hover");
        case HoverButton::Look::Pressed: return QStringLiteral("pressed");
        }
        return {};
    }
};

void sendEnter(QWidget* w)
{
    QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &ev);
}

void sendLeave(QWidget* w)
{
    QEvent ev(QEvent::Leave);
    QApplication::sendEvent(w, &ev);
}

// The bounding box of the pixels that are neither the fill nor the border colour: the caption.
QRect inkBox(const QImage& img, const QColor& fill, const QColor& border)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            if (c != fill && c != border && c != QColor(Qt::magenta))
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

QImage render(HoverButton* b)
{
    QImage img(b->size(), QImage::Format_RGB32);
    img.fill(Qt::magenta);
    b->render(&img, QPoint(), QRegion(), QWidget::RenderFlags());
    return img;
}

} // namespace

class TestHoverButton : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        host = new QWidget;
        host->resize(300, 100);
        button = HoverButton::create(host, QStringLiteral("okButton"), QRect(10, 10, 57, 20),
                                    QStringLiteral("Ok"), QStringLiteral("Add data to base"));
        host->show();
        QVERIFY(QTest::qWaitForWindowExposed(host));
        log = {};
        log.hook(button);
    }
    void cleanup() { delete host; }

    void defaultsAtCreation()
    {
        HoverButton b;
        QCOMPARE(b.size(), QSize(105, 20));
        QCOMPARE(b.Caption(), QString());
        QCOMPARE(b.ColorBorder(), QColor(128, 128, 128));
        QCOMPARE(b.ColorOverCaption(), QColor(0, 0, 0));
        QCOMPARE(b.ColorOver(), QColor(132, 185, 164));
        QCOMPARE(b.ColorDown(), QColor(132, 185, 164));
        QCOMPARE(b.FontColor(), QColor(128, 128, 128));
        QCOMPARE(b.font().pixelSize(), 11);
        QVERIFY(b.Enabled());
        QCOMPARE(b.alignment(), HoverButton::taLeftJustify);
        QCOMPARE(b.BorderWidth(), 1);
    }

    void frameLookAndFactory()
    {
        QCOMPARE(button->objectName(), QStringLiteral("okButton"));
        QCOMPARE(button->Caption(), QStringLiteral("Ok"));
        QCOMPARE(button->toolTip(), QStringLiteral("Add data to base"));
        QCOMPARE(button->geometry(), QRect(10, 10, 57, 20));
        QCOMPARE(button->Color(), QColor(128, 128, 128));
        QCOMPARE(button->ColorBorder(), QColor(255, 255, 255));
        QCOMPARE(button->ColorOver().rgb() & 0xFFFFFF, QColor(126, 137, 209).rgb() & 0xFFFFFF);
        QCOMPARE(button->ColorDown(), QColor(164, 171, 223));
        QCOMPARE(button->ColorOverCaption(), QColor(0, 0, 0));
        QCOMPARE(button->FontColor(), QColor(255, 255, 255));
        QCOMPARE(button->alignment(), HoverButton::taCenter);
        QCOMPARE(button->font().pixelSize(), 11);
    }

    void parentGivesNameAsCaption()
    {
        auto* b = new HoverButton;
        b->setObjectName(QStringLiteral("resetButton"));
        b->setParent(host);
        QCOMPARE(b->Caption(), QStringLiteral("resetButton"));
        b->setCaption(QStringLiteral("Reset"));
        QCOMPARE(b->Caption(), QStringLiteral("Reset"));
    }

    void releaseOverButtonRunsEventsInOrder()
    {
        QSignalSpy spy(button, &HoverButton::clicked);
        sendEnter(button);
        QCOMPARE(button->lastLook(), HoverButton::Look::Hover);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(button->lastLook(), HoverButton::Look::Pressed);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(log.entries, QStringList({"down/hover", "click/normal", "up/normal"}));
        QCOMPARE(button->lastLook(), HoverButton::Look::Hover);
        QCOMPARE(spy.count(), 1);
        sendLeave(button);
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
    }

    void otherButtonsAreIgnored()
    {
        QTest::mousePress(button, Qt::RightButton, {}, QPoint(20, 10));
        QTest::mouseRelease(button, Qt::RightButton, {}, QPoint(20, 10));
        QVERIFY(log.entries.isEmpty());
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
    }

    void releaseOutsideMakesNoClick()
    {
        sendEnter(button);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(120, 60));
        QCOMPARE(log.entries, QStringList({"down/hover", "up/pressed"}));
        QCOMPARE(button->lastLook(), HoverButton::Look::Pressed);
        sendLeave(button);
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
    }

    void disabledRaisesNothing()
    {
        QSignalSpy spy(button, &HoverButton::clicked);
        button->setEnabledState(false);
        sendEnter(button);
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(log.entries.isEmpty());
        QCOMPARE(spy.count(), 0);
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
        // Still painted in its normal look: no greyed variant.
        const QImage img = render(button);
        QCOMPARE(img.pixelColor(2, 2), QColor(128, 128, 128));
    }

    void doubleClickClicksOnce()
    {
        // The platform's sequence: press, release, double-click press, release.
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseDClick(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(button->lastLook(), HoverButton::Look::Pressed);
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(log.entries.count(QStringLiteral("click/normal")), 1);
        QCOMPARE(log.entries.count(QStringLiteral("down/hover")) + log.entries.count(QStringLiteral("down/normal")), 2);
    }

    void clickHandlerMayHideTheButton()
    {
        button->OnClick = [this] { button->hide(); };
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        QCOMPARE(button->lastLook(), HoverButton::Look::Normal);
    }

    void layout_data()
    {
        QTest::addColumn<int>("alignment");
        QTest::addColumn<int>("borderWidth");
        QTest::newRow("centre") << int(HoverButton::taCenter) << 1;
        QTest::newRow("left") << int(HoverButton::taLeftJustify) << 1;
        QTest::newRow("right") << int(HoverButton::taRightJustify) << 1;
        QTest::newRow("two rings") << int(HoverButton::taCenter) << 2;
        QTest::newRow("no ring") << int(HoverButton::taCenter) << 0;
    }
    void layout()
    {
        QFETCH(int, alignment);
        QFETCH(int, borderWidth);
        button->setAlignment(HoverButton::Alignment(alignment));
        button->setBorderWidth(borderWidth);
        const QColor fill(128, 128, 128), border(255, 255, 255), unpainted(Qt::magenta);
        const int w = 57, h = 20;

        const QImage normal = render(button);
        // Rings from the outside in; the outer ring stays unpainted without any.
        QCOMPARE(normal.pixelColor(0, 0), borderWidth >= 1 ? border : unpainted);
        QCOMPARE(normal.pixelColor(w - 1, h - 1), borderWidth >= 1 ? border : unpainted);
        QCOMPARE(normal.pixelColor(1, h / 2), borderWidth >= 2 ? border : fill);
        QCOMPARE(normal.pixelColor(2, 2), fill);

        const QFontMetrics fm(button->font());
        const int tw = fm.horizontalAdvance(QStringLiteral("Ok"));
        const int th = fm.height();
        int x = 5;
        if (alignment == HoverButton::taCenter)
            x = w / 2 - tw / 2;
        else if (alignment == HoverButton::taRightJustify)
            x = w - tw - 6;
        const QRect ink = inkBox(normal, fill, border);
        QVERIFY(!ink.isEmpty());
        QVERIFY2(QRect(x, h / 2 - th / 2, tw, th).contains(ink),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4").arg(ink.x()).arg(ink.y()).arg(ink.width()).arg(ink.height())));

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        const QImage pressed = render(button);
        QCOMPARE(pressed.pixelColor(2, 2), QColor(164, 171, 223));
        const QRect pressedInk = inkBox(pressed, QColor(164, 171, 223), border);
        QCOMPARE(pressedInk, ink.translated(1, 1));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
    }

    void hoverLookColours()
    {
        sendEnter(button);
        const QImage img = render(button);
        QCOMPARE(img.pixelColor(2, 2), QColor(126, 137, 209));
        QCOMPARE(img.pixelColor(0, 0), QColor(255, 255, 255));
        // The caption turns black over the hover fill.
        bool dark = false;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                dark |= img.pixelColor(x, y).lightness() < 40;
        QVERIFY(dark);
    }

private:
    QWidget* host = nullptr;
    HoverButton* button = nullptr;
    EventLog log;
};

QTEST_MAIN(TestHoverButton)
#include "tst_HoverButton.moc"
