/*
 * Drives a real HoverButton with mouse, key, focus and accessibility events, then checks its click
 * count and its painted pixels. Each test gets a fresh navy window holding a line edit, which has
 * the focus at the start, and the button under test. Looks are compared as grabbed images, mostly
 * against one taken earlier in the same test, so the order of steps within a test matters.
 */
#include "ui/HoverButton.h"

#include <QAccessible>
#include <QApplication>
#include <QEnterEvent>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

namespace {

// Pixels are compared with these exactly. pressedFill and accent are the same colour, so only the
// place of a pixel tells a pressed button from a focus ring.
const QColor grey(128, 128, 128), white(255, 255, 255), hoverFill(126, 137, 209), pressedFill(164, 171, 223);
const QColor accent(164, 171, 223), navy(0, 0, 128);

// Delivers the enter event directly, so the hover look does not depend on where the real pointer
// is.
void sendEnter(QWidget* w)
{
    QEnterEvent ev(QPointF(5, 5), QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)));
    QApplication::sendEvent(w, &ev);
}

// The bounding box of the pixels that are neither the fill nor the border colour: the caption.
QRect inkBox(const QImage& img, const QColor& fill)
{
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QColor c = img.pixelColor(x, y);
            // White is skipped to leave out the border. A white caption is therefore found by the
            // blended pixels at the edges of its letters, a black one by all its pixels.
            if (c != fill && c != white)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

// The limit of 40 lies below every fill used here: navy has a lightness of 64, grey 128. Only a
// black or nearly black caption gets under it.
bool hasDarkInk(const QImage& img)
{
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixelColor(x, y).lightness() < 40)
                return true;
    return false;
}

// One fixed pixel format lets whole images be compared with ==. Grabbing a widget paints its
// children too, so a grab of the host includes the button and its ring.
QImage look(QWidget* w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestHoverButton : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        host = new QWidget;
        host->resize(300, 100);
        QPalette pal = host->palette();
        pal.setColor(QPalette::Window, navy);
        host->setPalette(pal);
        host->setAutoFillBackground(true);
        // The line edit is created before the button because the default tab order follows
        // creation: one Tab from the edit must land on the button.
        edit = new QLineEdit(host);
        edit->setGeometry(10, 50, 100, 21);
        button = HoverButton::create(host, QStringLiteral("okButton"), QRect(10, 10, 57, 20),
                                     QStringLiteral("Ok"), QStringLiteral("Add data to base"));
        host->show();
        host->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(host));
        edit->setFocus();
    }
    // The edit and the button are children of the host and go with it.
    void cleanup() { delete host; }

    void mouseClicksOnceOnARelease_data()
    {
        QTest::addColumn<QString>("gesture");
        QTest::addColumn<int>("clicks");
        QTest::newRow("click") << "click" << 1;
        QTest::newRow("double click") << "double" << 1; // a double-clicked "Ok" stores one entry
        QTest::newRow("released outside") << "outside" << 0;
        QTest::newRow("right button") << "right" << 0;
    }
    void mouseClicksOnceOnARelease()
    {
        QFETCH(QString, gesture);
        QFETCH(int, clicks);
        QSignalSpy spy(button, &QAbstractButton::clicked);
        const QPoint in(20, 10);
        if (gesture == QLatin1String("click")) {
            QTest::mouseClick(button, Qt::LeftButton, {}, in);
        } else if (gesture == QLatin1String("double")) {
            // The platform's sequence: press, release, double-click press, release.
            QTest::mouseClick(button, Qt::LeftButton, {}, in);
            QTest::mouseDClick(button, Qt::LeftButton, {}, in);
            // The double-click event itself presses the button and leaves it down, so a release
            // has to follow. That second release must add no click, which keeps the count at 1.
            QVERIFY(button->isDown());
            QTest::mouseRelease(button, Qt::LeftButton, {}, in);
        } else if (gesture == QLatin1String("outside")) {
            QTest::mousePress(button, Qt::LeftButton, {}, in);
            // The button is 57 by 20, so (120, 60) in its own coordinates is well outside.
            QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(120, 60));
        } else {
            QTest::mouseClick(button, Qt::RightButton, {}, in);
        }
        QCOMPARE(spy.count(), clicks);
        QVERIFY(!button->isDown());
    }

    void keysClickTheFocusedButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void keysClickTheFocusedButton()
    {
        QFETCH(int, key);
        QSignalSpy spy(button, &QAbstractButton::clicked);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key(key));
        QCOMPARE(spy.count(), 1);
        // Held down, a key clicks once.
        QTest::keyPress(button, Qt::Key(key));
        // The last argument marks the event as an auto-repeat. The press, the repeat and the
        // release together add one click, taking the count from 1 to 2.
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QApplication::sendEvent(button, &repeat);
        QTest::keyRelease(button, Qt::Key(key));
        QCOMPARE(spy.count(), 2);
        // A key the button has no use for goes on to the frame.
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(button, &escape);
        QVERIFY(!escape.isAccepted());
    }

    void aDisabledButtonTakesNeitherFocusNorClicks()
    {
        QSignalSpy spy(button, &QAbstractButton::clicked);
        button->setEnabled(false);
        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(!button->hasFocus());
        button->setFocus(Qt::TabFocusReason);
        QVERIFY(!button->hasFocus());
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(button, Qt::Key_Return);
        // Even a click from code must do nothing. The single count below covers the mouse, both
        // keys and this call.
        button->click();
        QCOMPARE(spy.count(), 0);
        // No greyed variant: it looks as an enabled button at rest, even under the mouse.
        sendEnter(button);
        const QImage img = look(button);
        QCOMPARE(img.pixelColor(2, 2), grey);
        QCOMPARE(img.pixelColor(0, 0), white);
        QVERIFY(!hasDarkInk(img));
    }

    // Grey with a white border and the caption centred in white; hovered it turns blue with a
    // black caption, pressed lighter with the caption one pixel down-right.
    void looks()
    {
        const QImage normal = look(button);
        QCOMPARE(normal.pixelColor(0, 0), white);
        // The last pixel of a 57 by 20 button, so the border is checked at both opposite corners.
        QCOMPARE(normal.pixelColor(56, 19), white);
        QCOMPARE(normal.pixelColor(2, 2), grey);
        QVERIFY(!hasDarkInk(normal));
        const QFontMetrics fm(button->font());
        const int tw = fm.horizontalAdvance(QStringLiteral("Ok"));
        const QRect ink = inkBox(normal, grey);
        QVERIFY(!ink.isEmpty());
        // The box of a text centred on (28, 10): with a text width of 14 it starts at x = 28 - 7 =
        // 21. The caption's pixels must stay inside it.
        QVERIFY(QRect(57 / 2 - tw / 2, 10 - fm.height() / 2, tw, fm.height()).contains(ink));

        sendEnter(button);
        const QImage hover = look(button);
        QCOMPARE(hover.pixelColor(2, 2), hoverFill);
        QCOMPARE(hover.pixelColor(0, 0), white);
        QVERIFY(hasDarkInk(hover));

        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(20, 10));
        const QImage pressed = look(button);
        QCOMPARE(pressed.pixelColor(2, 2), pressedFill);
        // The same caption in another colour on another fill must cover the same box, moved by one
        // pixel each way.
        QCOMPARE(inkBox(pressed, pressedFill), ink.translated(1, 1));
        QTest::mouseRelease(button, Qt::LeftButton, {}, QPoint(20, 10));
        // No leave event has been sent yet, so the release returns to the hover look and not to
        // the resting one.
        QCOMPARE(look(button), hover);

        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(button, &leave);
        QCOMPARE(look(button), normal);
    }

    // Focus from the keyboard shows as the hover look with an accent ring just outside the
    // border; focus from a mouse click shows nothing until a key is pressed.
    void keyboardFocusIsSeen()
    {
        // The button starts at (10, 10) in the host, so x = 9 is one pixel left of its border, and
        // (12, 12) is its own pixel (2, 2).
        const QPoint ringSpot(9, 15), buttonSpot(12, 12); // in host coordinates
        // The button and its surroundings, leaving out the line edit's own focus look.
        const auto around = [this] { return look(host).copy(0, 0, 80, 40); };
        const QImage before = around();
        QCOMPARE(before.pixelColor(ringSpot), navy);
        QCOMPARE(before.pixelColor(buttonSpot), grey);

        QTest::keyClick(edit, Qt::Key_Tab);
        QVERIFY(button->hasFocus());
        QImage focused = look(host);
        QCOMPARE(focused.pixelColor(ringSpot), accent);
        QCOMPARE(focused.pixelColor(8, 8), accent);
        // The button's last pixel is (66, 29). This one is two further out each way, as (8, 8) is
        // at the opposite corner, so the ring is at least two pixels wide.
        QCOMPARE(focused.pixelColor(68, 31), accent);
        QCOMPARE(focused.pixelColor(10, 10), white); // the border stays
        QCOMPARE(focused.pixelColor(buttonSpot), hoverFill);

        // The ring follows the button and goes with the focus.
        button->move(20, 20);
        QCOMPARE(look(host).pixelColor(ringSpot + QPoint(10, 10)), accent);
        // Back to the first place, or the comparison with the earlier image would fail because of
        // the move alone.
        button->move(10, 10);
        edit->setFocus(Qt::BacktabFocusReason);
        QCOMPARE(around(), before);

        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(20, 10));
        QVERIFY(button->hasFocus());
        QEvent leave(QEvent::Leave);
        // The click may leave the button hovered, which would look like keyboard focus. After the
        // leave event only the focus could still change the picture.
        QApplication::sendEvent(button, &leave);
        QCOMPARE(around(), before);
        QTest::keyClick(button, Qt::Key_Space);
        QCOMPARE(look(host).pixelColor(ringSpot), accent);
    }

    void screenReadersSeeAPushButton()
    {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(button);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::Button);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Ok"));
        // Only the presence of a description is checked, not its wording.
        QVERIFY(!a->text(QAccessible::Description).isEmpty());
        QVERIFY(a->state().focusable);
        QVERIFY(a->actionInterface());
        QSignalSpy spy(button, &QAbstractButton::clicked);
        a->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The animated press clicks after a short delay, so the count is polled instead of read at
        // once.
        QTRY_COMPARE(spy.count(), 1); // Qt animates the press

        button->setEnabled(false);
        // The interface fetched before the change must report the new state, not a copy of the old
        // one.
        QVERIFY(a->state().disabled);
    }

private:
    QWidget* host = nullptr;
    QLineEdit* edit = nullptr;
    HoverButton* button = nullptr;
};

QTEST_MAIN(TestHoverButton)
#include "tst_HoverButton.moc"
