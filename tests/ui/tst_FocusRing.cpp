// The combo boxes' focus mark: shown when the keys reach the box (or its edit line), not after a
// click, and gone when the keys move on.
#include "ui/FrameStyle.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusFrame>
#include <QLineEdit>
#include <QTest>

class TestFocusRing : public QObject {
    Q_OBJECT
private slots:
    void shownForTheKeyboardOnly_data()
    {
        QTest::addColumn<bool>("editable");
        QTest::addColumn<int>("reason");
        QTest::addColumn<bool>("shown");
        // Two kinds of box times three focus reasons give six rows; only the two click rows expect
        // no ring.
        for (bool editable : {true, false}) {
            const char* kind = editable ? "editable" : "drop-down";
            QTest::addRow("%s, Tab", kind) << editable << int(Qt::TabFocusReason) << true;
            QTest::addRow("%s, shortcut", kind) << editable << int(Qt::ShortcutFocusReason) << true;
            QTest::addRow("%s, click", kind) << editable << int(Qt::MouseFocusReason) << false;
        }
    }
    void shownForTheKeyboardOnly()
    {
        QFETCH(bool, editable);
        QFETCH(int, reason);
        QFETCH(bool, shown);
        QWidget frame;
        QComboBox* box = FrameStyle::comboBox(&frame, QStringLiteral("box"), QRect(20, 20, 100, 21), editable);
        auto* other = new QLineEdit(&frame);
        other->setGeometry(20, 60, 100, 21);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QApplication::setActiveWindow(&frame);
        QVERIFY(QTest::qWaitForWindowActive(&frame));
        // The ring is looked up by object name among the frame's descendants, and it must exist
        // before the box has ever had the focus.
        auto* ring = frame.findChild<QFocusFrame*>(QStringLiteral("focusRing"));
        QVERIFY(ring);
        // Starting on the other field makes the later move to the box a real focus change, and
        // gives a state in which the ring is known to be hidden.
        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(!ring->isVisible());

        // The reason travels with the focus event, and it is the only thing that differs between
        // the rows of one kind of box.
        box->setFocus(Qt::FocusReason(reason));
        QTRY_VERIFY(box->hasFocus());
        QCOMPARE(ring->isVisible(), shown);
        if (shown) {
            // Just outside the box, all round.
            QVERIFY(ring->geometry().contains(box->geometry()));
            // A ring of exactly the box's size would pass the containment check, since a rectangle
            // contains itself. The inequality makes it reach beyond the box.
            QVERIFY(ring->geometry() != box->geometry());
        }

        other->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(other->hasFocus());
        QVERIFY(!ring->isVisible());
    }
};

QTEST_MAIN(TestFocusRing)
#include "tst_FocusRing.moc"
