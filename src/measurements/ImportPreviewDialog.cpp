/*
 * Shows an import plan and lets the person choose a profile for each unknown name. The constructor
 * builds the fixed layout, with one combo box per unknown person, and then calls showPlan to fill
 * in the counts and the list. A changed box goes to personChosen, which records the choice in the
 * mapping, has the planner make a new plan and calls showPlan again. Nothing is stored here: the
 * buttons only accept or reject the dialog, and the caller takes the plan from it.
 */
#include "ImportPreviewDialog.h"

#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScrollArea>

namespace {

// The @ names are not Qt style sheet syntax, so this text has to pass through FrameStyle::sheet
// before it is set.
const char* const kStyleSheet = R"(
QScrollArea#peopleArea { background: @clNavy; border: 1px solid @skinLight; }
QWidget#people { background: @clNavy; }
)";

constexpr int Inner = 313;     // the width of the group's contents
constexpr int PersonRow = 25;  // a person's line in the people area
constexpr qint64 ListedRows = 1000;

QString number(qint64 n)
{
    // Uses the system's locale, so large counts are grouped the way the person is used to.
    return QLocale::system().toString(qlonglong(n));
}

// The text on the label's one line, cut with "..." where it is longer; the tooltip holds it whole.
void setLine(QLabel* label, const QString& text)
{
    // Measured with the label's font and width at this moment, so both must be set before the
    // call; a later change does not cut the text anew.
    const QString shown = label->fontMetrics().elidedText(text, Qt::ElideRight, label->width());
    label->setText(shown);
    // An empty tooltip also removes the one left by an earlier, longer text, as labels are filled
    // again after each choice.
    label->setToolTip(shown == text ? QString() : text);
    label->setAccessibleName(text);
}

QLabel* lineLabel(QWidget* parent, const QString& name, int y)
{
    QLabel* label = FrameStyle::label(parent, name, QPoint(16, y), QString());
    // The width has to be fixed here because setLine cuts the text to it.
    label->setFixedWidth(Inner);
    return label;
}

} // namespace

// The plan and the mapping are moved into the members, so the body must read m_plan; the parameter
// no longer holds the people.
ImportPreviewDialog::ImportPreviewDialog(const QString& fileName, RecordsImport::ImportPlan plan,
                                         RecordsImport::Mapping mapping, const QStringList& profiles, Planner planner,
                                         QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_fileName(fileName)
    , m_plan(std::move(plan))
    , m_mapping(std::move(mapping))
    , m_planner(std::move(planner))
{
    setObjectName(QStringLiteral("ImportPreviewDialog"));
    setWindowTitle(tr("Import Records"));
    setFixedSize(361, 377);
    FrameStyle::apply(this);
    // Appended to the sheet already in place, since setStyleSheet alone would replace it.
    setStyleSheet(styleSheet() + FrameStyle::sheet(kStyleSheet));

    previewGroup = FrameStyle::groupBox(this, QStringLiteral("previewGroup"), QRect(8, 8, 345, 333),
                                        tr(" Import Records "));
    readLabel = lineLabel(previewGroup, QStringLiteral("readLabel"), 18);
    newLabel = lineLabel(previewGroup, QStringLiteral("newLabel"), 36);
    duplicatesLabel = lineLabel(previewGroup, QStringLiteral("duplicatesLabel"), 54);
    refusedLabel = lineLabel(previewGroup, QStringLiteral("refusedLabel"), 72);
    skippedLabel = lineLabel(previewGroup, QStringLiteral("skippedLabel"), 90);

    peopleLabel = lineLabel(previewGroup, QStringLiteral("peopleLabel"), 112);
    peopleArea = new QScrollArea(previewGroup);
    peopleArea->setObjectName(QStringLiteral("peopleArea"));
    peopleArea->setGeometry(16, 128, Inner, 78);
    peopleArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    peopleArea->setFocusPolicy(Qt::NoFocus);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    auto* people = new QWidget;
    people->setObjectName(QStringLiteral("people"));
    // A box ends at 164 + 133 = 297, which leaves 16 of the 313 pixels for the scroll bar and the
    // border.
    const int boxLeft = 164, boxWidth = 133; // clear of the scroll bar
    for (int i = 0; i < m_plan.unknownPersons.size(); ++i) {
        const RecordsImport::UnknownPerson& person = m_plan.unknownPersons[i];
        // The rows start at 2, 27, 52 and so on.
        const int y = 2 + i * PersonRow;
        auto* label = new QLabel(people);
        label->setObjectName(QStringLiteral("personLabel"));
        label->setFont(Fonts::msSansSerif(11, true));
        label->setGeometry(4, y + 2, boxLeft - 10, 17);
        const QString who = person.name.isEmpty() ? tr("Rows without a user")
                                                  : QStringLiteral("\"%1\"").arg(person.name);
        setLine(label, (person.rows == 1 ? tr("%1 (%2 row)") : tr("%1 (%2 rows)")).arg(who, number(person.rows)));
        QComboBox* box = FrameStyle::comboBox(people, QStringLiteral("personBox"), QRect(boxLeft, y, boxWidth, 21), false);
        // The item data, not the shown text, carries the choice: empty data means Skip, so a
        // profile that is itself called "Skip" stays distinct.
        box->addItem(tr("Skip"), QString());
        for (const QString& profile : profiles)
            box->addItem(profile, profile);
        // findData gives -1 for a profile that is not among the choices; max turns that into 0,
        // the Skip entry.
        box->setCurrentIndex(std::max(0, box->findData(person.profile)));
        box->setAccessibleName(tr("Profile for %1").arg(who));
        label->setBuddy(box);
        // Connected only after the first selection is set, so that filling the box does not start
        // a new plan. The index is captured by value and serves both personBoxes and
        // unknownPersons.
        connect(box, &QComboBox::currentIndexChanged, this, [this, i] { personChosen(i); });
        personLabels.append(label);
        personBoxes.append(box);
    }
    // The fixed height makes the area scroll: four people need 4 * 25 + 2 = 102 pixels, more than
    // the 78 it has.
    people->setFixedSize(boxLeft + boxWidth + 2, std::max(1, int(personBoxes.size()) * PersonRow + 2));
    peopleArea->setWidget(people);
    setLine(peopleLabel, personBoxes.isEmpty() ? tr("Every person in the file has a profile.")
                                               : tr("People without a profile: their rows go to"));

    rowsLabel = lineLabel(previewGroup, QStringLiteral("rowsLabel"), 214);
    setLine(rowsLabel, tr("Rows not understood"));
    rowsList = new QListWidget(previewGroup);
    rowsList->setObjectName(QStringLiteral("rowsList"));
    rowsList->setAccessibleName(tr("Rows not understood"));
    rowsList->setGeometry(16, 230, Inner, 89);
    rowsList->setFont(Fonts::msSansSerif(11, true));
    rowsList->setSelectionMode(QAbstractItemView::NoSelection);
    // A long reason is cut with "..."; its tooltip holds it whole.
    rowsList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rowsList->setTextElideMode(Qt::ElideRight);
    // The list can be reached with Tab, for scrolling by keyboard, but a click does not take the
    // focus.
    rowsList->setFocusPolicy(Qt::TabFocus);
    rowsLabel->setBuddy(rowsList);

    importButton = HoverButton::create(this, QStringLiteral("importButton"), QRect(249, 349, 49, 20), tr("Import"),
                                       QString(), this, &QDialog::accept);
    importButton->setAccessibleDescription(tr("Stores the new records"));
    cancelButton = HoverButton::create(this, QStringLiteral("cancelButton"), QRect(304, 349, 49, 20), tr("Cancel"),
                                       QString(), this, &QDialog::reject);
    cancelButton->setAccessibleDescription(tr("Closes the preview without storing anything"));

    QWidget* previous = nullptr;
    // The boxes are copied into a list of plain widgets so that they can be joined with the list
    // and the buttons into one Tab chain.
    for (QWidget* w : QList<QWidget*>(personBoxes.begin(), personBoxes.end()) + QList<QWidget*>{rowsList, importButton, cancelButton}) {
        if (previous)
            setTabOrder(previous, w);
        previous = w;
    }
    // Must come after all the widgets are made, as it writes to the labels, the list and the
    // Import button.
    showPlan();
    if (!personBoxes.isEmpty())
        personBoxes.first()->setFocus();
    else
        importButton->setFocus();
}

void ImportPreviewDialog::keyPressEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        // With Import disabled the key is still used up here, so it never reaches QDialog's own
        // handling of Return.
        if (importButton->isEnabled())
            importButton->click();
        return;
    }
    QDialog::keyPressEvent(event); // Escape: reject
}

// The boxes are built once, so the index keeps its meaning only while each new plan lists the same
// people in the same order.
void ImportPreviewDialog::personChosen(int person)
{
    const QString name = m_plan.unknownPersons.value(person).name;
    const QString profile = personBoxes[person]->currentData().toString();
    // Replaces an earlier choice for this name. An empty name stands for the rows without a user,
    // an empty profile for Skip. The mapping keeps the choices made in the other boxes, so the
    // planner gets them all together.
    m_mapping.profiles.insert(name, profile);
    RecordsImport::ImportPlan plan = m_planner(m_mapping, this);
    if (!plan.ok())
        return;
    m_plan = std::move(plan);
    showPlan();
}

// Rewrites every count from m_plan and leaves the combo boxes alone, so it can run after each
// choice without setting off another.
void ImportPreviewDialog::showPlan()
{
    setLine(readLabel, (m_plan.rowsRead == 1 ? tr("%1 row read from %2") : tr("%1 rows read from %2"))
                           .arg(number(m_plan.rowsRead), m_fileName));

    const qint64 fresh = qint64(m_plan.records.size());
    QStringList perProfile;
    for (const auto& [profile, count] : std::as_const(m_plan.perProfile))
        perProfile << tr("%1 %2").arg(profile, number(count));
    // Three forms: "New records: 0" when no profile gets any, "New records: 12 for Ann" for one
    // profile, and "New records: 12 (Ann 5, Bob 7)" for several.
    QString line = tr("New records: %1").arg(number(fresh));
    if (m_plan.perProfile.size() == 1)
        line = tr("New records: %1 for %2").arg(number(fresh), m_plan.perProfile.first().first);
    else if (!perProfile.isEmpty())
        line = tr("New records: %1 (%2)").arg(number(fresh), perProfile.join(QStringLiteral(", ")));
    setLine(newLabel, line);
    setLine(duplicatesLabel, tr("Duplicates skipped: %1").arg(number(m_plan.duplicates)));

    qint64 skipped = 0;
    qint64 refused = 0;
    rowsList->clear();
    for (const RecordsImport::RowError& row : m_plan.refused) {
        // The plan keeps both kinds of row in one list; an index of 0 or more ties the row to a
        // person. Such rows are only counted as skipped, so three of them and two others give
        // "Skipped" 3, "Not understood" 2 and two lines in the list.
        if (row.person >= 0) {
            ++skipped;
            continue;
        }
        // A list of a million lines helps nobody and takes its time to fill.
        if (++refused <= ListedRows) {
            // Passing the list to the constructor adds the item and gives the list ownership;
            // clear() above deletes the items of the plan before.
            auto* item = new QListWidgetItem(tr("Line %1: %2").arg(number(row.line), row.why), rowsList);
            item->setToolTip(item->text());
        }
    }
    if (refused > ListedRows)
        rowsList->addItem(tr("... and %1 more").arg(number(refused - ListedRows)));
    setLine(refusedLabel, tr("Not understood: %1").arg(number(refused)));
    setLine(skippedLabel, tr("Skipped, no profile chosen: %1").arg(number(skipped)));
    // Choosing a profile can bring the first new records, and going back to Skip can take them
    // away, so this is set both ways on each call.
    importButton->setEnabled(fresh > 0);
}
