// What a screen reader hears: every control a person works in each frame has a name of its own.
#include "food/CaloriesFrame.h"
#include "measurements/DailyInputFrame.h"
#include "measurements/RecordsFrame.h"
#include "profiles/ProfilesFrame.h"
#include "statistics/StatisticsFrame.h"
#include "statistics/HouseholdFrame.h"
#include "statistics/TrendFrame.h"

#include "RecordingMessages.h"
#include "TempProgramFolder.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QGroupBox>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

struct Control {
    QAccessible::Role role;
    QString name;
    QString objectName;
};

bool isInteractive(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::ComboBox:
    case QAccessible::EditableText:
    case QAccessible::List:
    case QAccessible::Tree:
    case QAccessible::Table:
    case QAccessible::Button:
    case QAccessible::SpinBox:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
        return true;
    default:
        return false;
    }
}

// The name a listener hears. Qt on Linux gives a combo box its text as its name and names it by the
// label it is labelled by, as AT-SPI screen readers read it.
QString heardName(QAccessibleInterface* control)
{
    const QString name = control->text(QAccessible::Name);
    if (control->role() != QAccessible::ComboBox || name.isEmpty() || name != control->text(QAccessible::Value))
        return name;
    const auto labels = control->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// The controls under the frame, as the accessible tree holds them. A control's own parts (a combo
// box's line edit and drop-down list, a list's items) are read through the control, so the walk
// stops at it.
void collect(QAccessibleInterface* node, QList<Control>& out)
{
    for (int i = 0; i < node->childCount(); ++i) {
        QAccessibleInterface* child = node->child(i);
        if (!child)
            continue;
        const QAccessible::Role role = child->role();
        if (isInteractive(role)) {
            QObject* object = child->object();
            out << Control{role, heardName(child), object ? object->objectName() : QString()};
        } else {
            collect(child, out);
        }
    }
}

} // namespace

class TestAccessibility : public QObject {
    Q_OBJECT
private slots:
    void everyControlHasAName_data();
    void everyControlHasAName();
};

void TestAccessibility::everyControlHasAName_data()
{
    using Make = std::function<QWidget*(Stores&)>;
    using Names = QMap<QString, QString>; // objectName -> name
    QTest::addColumn<Make>("make");
    QTest::addColumn<Names>("names");
    // The user box holds a person's name here: the box is still heard as "User".
    QTest::newRow("daily input") << Make([](Stores& s) -> QWidget* {
        s.users.addProfile(QStringLiteral("Ann"), QStringLiteral("Lee"), 1, 30000);
        s.currentUser.setName(QStringLiteral("Ann Lee"));
        auto* frame = new DailyInputFrame(s.users, s.days, s.settings, s.currentUser);
        frame->reloadOnShow();
        return frame;
    }) << Names{{"userBox", "User"}, {"heightBox", "Height (cm)"}, {"weightBox", "Weight (kg)"},
                {"caloriesBox", "Calories"}, {"calculatorButton", "Calories calculator"}};
    QTest::newRow("records") << Make([](Stores& s) -> QWidget* {
        return new RecordsFrame(s.users, s.days, s.settings, s.currentUser);
    }) << Names{{"userBox", "User"}};
    QTest::newRow("profiles") << Make([](Stores& s) -> QWidget* { return new ProfilesFrame(s.users, s.days); })
                              << Names{{"profileList", "Users"}, {"firstNameEdit", "First name"},
                                       {"lastNameEdit", "Last name"}, {"birthDateEdit", "Birth date"},
                                       {"maleButton", "Male"}, {"femaleButton", "Female"}};
    QTest::newRow("calculator") << Make([](Stores& s) -> QWidget* { return new CaloriesFrame(s.food); })
                                << Names{{"libraryList", "Food library"}, {"menuList", "Daily menu"}};
    QTest::newRow("statistics") << Make([](Stores& s) -> QWidget* {
        return new StatisticsFrame(s.users, s.days, s.currentUser);
    }) << Names{{"userBox", "User"}, {"dateBox", "Date"}};
    QTest::newRow("trend") << Make([](Stores& s) -> QWidget* {
        return new TrendFrame(s.users, s.days, s.currentUser, s.goals);
    }) << Names{{"userBox", "User"}, {"periodBox", "Period"}, {"goalButton", "Goal..."}};
    QTest::newRow("household") << Make([](Stores& s) -> QWidget* {
        return new HouseholdFrame(s.users, s.days, s.goals);
    }) << Names{{"householdTable", "Household"}};
}

void TestAccessibility::everyControlHasAName()
{
    QFETCH(std::function<QWidget*(Stores&)>, make);
    using Names = QMap<QString, QString>;
    QFETCH(Names, names);
    TempProgramFolder folder;
    RecordingMessages messages;
    std::unique_ptr<QWidget> frame(make(folder.stores()));
    frame->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame.get()));

    QStringList groupTitles;
    for (const QGroupBox* group : frame->findChildren<QGroupBox*>())
        groupTitles << group->title();

    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(frame.get());
    QVERIFY(root);
    QList<Control> controls;
    collect(root, controls);
    QVERIFY(!controls.isEmpty());

    Names heard;
    for (const Control& control : controls) {
        const QString what = control.objectName + QLatin1String(": \"") + control.name + QLatin1Char('"');
        QVERIFY2(!control.name.trimmed().isEmpty(), qPrintable(what));
        QVERIFY2(!groupTitles.contains(control.name), qPrintable(what));
        heard.insert(control.objectName, control.name);
    }
    for (auto it = names.cbegin(); it != names.cend(); ++it)
        QCOMPARE(heard.value(it.key(), QStringLiteral("<not in the accessible tree>")), it.value());
    // Each name says which control it is: two alike would leave the listener guessing.
    QSet<QString> distinct(heard.cbegin(), heard.cend());
    QCOMPARE(distinct.size(), heard.size());
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
