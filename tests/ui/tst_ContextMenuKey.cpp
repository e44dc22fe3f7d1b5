// Shift+F10 as the Menu key: the focused control's context menu, and nothing else.
#include "ui/ContextMenuKey.h"

#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

class TestContextMenuKey : public QObject {
    Q_OBJECT
private slots:
    void opensTheFocusedControlsMenu_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("opens");
        QTest::newRow("Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier) << true;
        QTest::newRow("F10") << int(Qt::Key_F10) << int(Qt::NoModifier) << false;
        // Shift held together with another modifier must not count, so a filter that only tests
        // for the Shift bit fails here.
        QTest::newRow("Ctrl+Shift+F10") << int(Qt::Key_F10) << int(Qt::ShiftModifier | Qt::ControlModifier) << false;
        QTest::newRow("Shift+F9") << int(Qt::Key_F9) << int(Qt::ShiftModifier) << false;
    }
    void opensTheFocusedControlsMenu()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, opens);
        ContextMenuKey filter;
        // Installed on the application, the filter sees key events whichever widget has the focus.
        qApp->installEventFilter(&filter);
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* other = new QListWidget;
        auto* list = new QListWidget;
        layout->addWidget(other);
        layout->addWidget(list);
        list->addItems({QStringLiteral("one"), QStringLiteral("two")});
        // With this policy a context menu event becomes the customContextMenuRequested signal,
        // which is what the two spies count. Under the default policy neither would record
        // anything.
        for (QListWidget* l : {list, other})
            l->setContextMenuPolicy(Qt::CustomContextMenu);
        QSignalSpy asked(list, &QWidget::customContextMenuRequested);
        QSignalSpy otherAsked(other, &QWidget::customContextMenuRequested);
        window.show();
        // The focus widget is only defined in an active window, and the key click below is aimed
        // at that widget.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        list->setFocus();
        // The second row is made current so that the position check can tell the current item from
        // the top of the list.
        list->setCurrentRow(1);

        QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key(key), Qt::KeyboardModifiers(modifiers)); // to the focus
        QCOMPARE(asked.count(), opens ? 1 : 0);
        QCOMPARE(otherAsked.count(), 0);
        // The item's rectangle is widened by 4 pixels left, up and right and by 30 downwards, so a
        // menu point just under the item passes too.
        if (opens) // at the current item, as the Menu key puts it
            QVERIFY(list->visualItemRect(list->item(1)).adjusted(-4, -4, 4, 30).contains(asked.first().first().toPoint()));
        QCOMPARE(list->currentRow(), 1);
        qApp->removeEventFilter(&filter);
    }
};

QTEST_MAIN(TestContextMenuKey)
#include "tst_ContextMenuKey.moc"
