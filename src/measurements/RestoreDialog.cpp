/*
 * Shows the stored snapshots in a tree, describes the current one below it and puts it back on
 * request. list() fills m_snapshots and the rows in one pass and in the same order, so a row
 * number doubles as an index into m_snapshots; showDetails() and restoreChosen() both rely on
 * that. A change of the current row refreshes the details, while the Ok button, a double click and
 * Return all lead to restoreChosen(). A restore that succeeds records the name and accepts the
 * dialog; one that fails lists the snapshots again and stays open.
 */
#include "RestoreDialog.h"

#include "store/Stores.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/HoverButton.h"
#include "ui/Messages.h"
#include "ui/StatusLine.h"

#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QScreen>
#include <QTreeWidget>

namespace {

// The names after "@" are not style sheet syntax: the text has to pass through FrameStyle::sheet()
// before Qt sees it. The selector matches only while the tree keeps the object name
// "snapshotsView".
const char* const kStyleSheet = R"(
QTreeWidget#snapshotsView {
    color: @valueText;
    background: @fieldFill;
    border: 1px solid @skinLight;
    outline: 0;
    selection-background-color: @clNavy;
    selection-color: @textOnNavy;
}
)";

// The values are section numbers, so their order has to match the header labels set in the
// constructor.
enum Column { Taken, Kept, People, Records, Dates };
// Four widths for five columns: they add up to 372 of the view's 552 pixels, and Dates, the last
// section, stretches over what is left.
const int kColumnWidths[] = {98, 172, 46, 56};

QString day(const QDate& date)
{
    return StatusLine::shortDate(date, QLocale::system());
}

} // namespace

RestoreDialog::RestoreDialog(Stores& stores, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint)
    , m_stores(stores)
{
    setObjectName(QStringLiteral("RestoreDialog"));
    setWindowTitle(tr("Restore"));
    setFixedSize(600, 300);
    FrameStyle::apply(this);
    // setStyleSheet() replaces the whole sheet, so the one in place after FrameStyle::apply() is
    // read back and put in front; without it the frame's own styling would be lost.
    setStyleSheet(styleSheet() + FrameStyle::sheet(kStyleSheet)
                  + FrameStyle::recordTableSheet(QStringLiteral("QTreeWidget#snapshotsView")));

    snapshotsGroup = FrameStyle::groupBox(this, QStringLiteral("snapshotsGroup"), QRect(8, 10, 584, 250), QString());
    snapshotsLabel = FrameStyle::label(snapshotsGroup, QStringLiteral("snapshotsLabel"), QPoint(16, 16),
                                       tr("Snapshots of the data files, newest first"));
    snapshotsView = new QTreeWidget(snapshotsGroup);
    snapshotsView->setObjectName(QStringLiteral("snapshotsView"));
    snapshotsView->setAccessibleName(tr("Snapshots"));
    snapshotsView->setGeometry(16, 32, 552, 160);
    snapshotsView->setFont(Fonts::msSansSerif(11, false));
    snapshotsView->setRootIsDecorated(false);
    snapshotsView->setItemsExpandable(false);
    snapshotsView->setUniformRowHeights(true);
    snapshotsView->setAllColumnsShowFocus(true);
    snapshotsView->setSelectionMode(QAbstractItemView::SingleSelection);
    snapshotsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    snapshotsView->setMouseTracking(true);
    snapshotsView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff); // a long cause is cut, its tooltip whole
    // Creates the five columns as well, so it has to come before the widths are set: resizing a
    // section that does not exist yet has no effect.
    snapshotsView->setHeaderLabels({tr("Taken"), tr("Kept before"), tr("People"), tr("Records"), tr("Dates")});
    QHeaderView* header = snapshotsView->header();
    header->setSectionsMovable(false);
    header->setStretchLastSection(true);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFont(Fonts::msSansSerif(11, true));
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
        header->resizeSection(c, kColumnWidths[c]);
    snapshotsLabel->setBuddy(snapshotsView);

    detailsLabel = new QLabel(snapshotsGroup);
    detailsLabel->setObjectName(QStringLiteral("detailsLabel"));
    detailsLabel->setGeometry(16, 198, 552, 44);
    detailsLabel->setWordWrap(true);
    detailsLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    detailsLabel->setFont(Fonts::msSansSerif(11, false));

    okButton = HoverButton::create(this, QStringLiteral("okButton"), QRect(488, 272, 49, 20), tr("Ok"), QString(), this,
                                   &RestoreDialog::restoreChosen);
    okButton->setAccessibleDescription(tr("Restores the chosen snapshot"));
    cancelButton = HoverButton::create(this, QStringLiteral("cancelButton"), QRect(545, 272, 49, 20), tr("Cancel"),
                                       QString(), this, &QDialog::reject);
    cancelButton->setAccessibleDescription(tr("Closes without a change"));

    connect(snapshotsView, &QTreeWidget::currentItemChanged, this, &RestoreDialog::showDetails);
    connect(snapshotsView, &QTreeWidget::itemDoubleClicked, this, &RestoreDialog::restoreChosen);
    setTabOrder(snapshotsView, okButton);
    setTabOrder(okButton, cancelButton);
    // Runs after the buttons, the details label and the connections exist, because list() enables
    // okButton and writes to detailsLabel through showDetails(); any earlier, those pointers would
    // still be null.
    list();
    snapshotsView->setFocus();
}

// Joins only the parts that apply. With 2 people and 1 record the result is "2 people, 1 record,
// on" and the day, since the first and last day are then the same. A snapshot with neither people
// nor records gives an empty string, which showDetails() tests for.
QString RestoreDialog::holdsText(const Backups::Snapshot& snapshot)
{
    const Backups::Contents& c = snapshot.contents;
    if (!c.known)
        return tr("A file of this snapshot could not be read.");
    const QLocale locale = QLocale::system();
    QStringList parts;
    if (c.hasPeople)
        parts << (c.people == 1 ? tr("1 person") : tr("%1 people").arg(locale.toString(c.people)));
    if (c.hasRecords) {
        parts << (c.records == 1 ? tr("1 record") : tr("%1 records").arg(locale.toString(c.records)));
        // Records without a valid first day are counted but get no date part.
        if (c.first.isValid())
            parts << (c.first == c.last ? tr("on %1").arg(day(c.first))
                                        : tr("from %1 to %2").arg(day(c.first), day(c.last)));
    }
    return parts.join(QStringLiteral(", "));
}

// Called by the constructor and again after a failed restore, so it has to cope with rows that are
// already there. m_snapshots changes before the rows do; the range check in showDetails() covers a
// call made in between.
void RestoreDialog::list()
{
    m_snapshots = m_stores.backups.snapshots();
    snapshotsView->clear();
    const QLocale locale = QLocale::system();
    for (const Backups::Snapshot& s : std::as_const(m_snapshots)) {
        auto* item = new QTreeWidgetItem(snapshotsView);
        item->setText(Taken, s.taken.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        item->setText(Kept, s.kind == Backups::Kind::Daily ? tr("Daily snapshot") : s.cause);
        // A cell stays blank when the count is unknown or the snapshot has no such file, which
        // keeps it apart from a true count of 0.
        if (s.contents.known && s.contents.hasPeople)
            item->setText(People, locale.toString(s.contents.people));
        if (s.contents.known && s.contents.hasRecords) {
            item->setText(Records, locale.toString(s.contents.records));
            if (s.contents.first.isValid())
                item->setText(Dates, QStringLiteral("%1 – %2").arg(day(s.contents.first), day(s.contents.last)));
        }
        item->setTextAlignment(People, Qt::AlignRight | Qt::AlignVCenter);
        item->setTextAlignment(Records, Qt::AlignRight | Qt::AlignVCenter);
        item->setToolTip(Kept, s.name);
    }
    // Row 0 is the newest snapshot. Making it current already triggers showDetails() through the
    // signal, but an empty list has no row to make current, so the direct call below is what
    // brings up its text.
    if (snapshotsView->topLevelItemCount() > 0)
        snapshotsView->setCurrentItem(snapshotsView->topLevelItem(0));
    okButton->setEnabled(!m_snapshots.isEmpty());
    showDetails();
}

void RestoreDialog::showDetails()
{
    const int row = snapshotsView->currentIndex().isValid() ? snapshotsView->currentIndex().row() : -1;
    if (row < 0 || row >= m_snapshots.size()) {
        detailsLabel->setText(m_snapshots.isEmpty() ? tr("No snapshots yet: Zelvora keeps one before every change "
                                                         "that removes records, and one each day.")
                                                    : QString());
        return;
    }
    const Backups::Snapshot& s = m_snapshots[row];
    const QString holds = holdsText(s);
    const QString files = s.files.join(QStringLiteral(", "));
    // Compares the number of files, not their names, so it relies on a snapshot listing each data
    // file at most once and nothing else.
    QString text = s.files.size() == Backups::dataFiles().size()
                     ? tr("Holds every data file (%1).").arg(files)
                     : tr("Holds %1 only; a restore leaves the other files as they are.").arg(files);
    if (!holds.isEmpty())
        text += QLatin1Char(' ') + holds + QLatin1Char('.');
    detailsLabel->setText(text);
}

void RestoreDialog::restoreChosen()
{
    const int row = snapshotsView->currentIndex().isValid() ? snapshotsView->currentIndex().row() : -1;
    // Return gets here even while okButton is disabled, because keyPressEvent() does not look at
    // the button; an empty list therefore ends in this message.
    if (row < 0 || row >= m_snapshots.size()) {
        Messages::information(tr("Pick a snapshot from the list."));
        return;
    }
    // A copy, so the snapshot named in the question is the one restored, whatever happens to
    // m_snapshots while the question is open.
    const Backups::Snapshot chosen = m_snapshots[row];
    if (!Messages::confirm(tr("Restore \"%1\"?\n\nIts files (%2) replace the ones in use now. Those are kept in a "
                              "snapshot first, so the restore can be undone.")
                               .arg(chosen.name, chosen.files.join(QStringLiteral(", ")))))
        return;
    // True means that no file error was reported. m_restored is set before accept(), so code that
    // reacts to the dialog closing can already read it.
    if (Messages::reportingFileErrors([&] { m_stores.restore(chosen); })) {
        m_restored = chosen.name;
        accept();
        return;
    }
    // The failed attempt may already have added a snapshot of the files in use. Listing again also
    // moves the selection back to the newest row.
    list();
}

void RestoreDialog::keyPressEvent(QKeyEvent* event)
{
    // Return is "Ok" wherever the keys are, except on a button, which takes it itself.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        restoreChosen();
        return;
    }
    // Other keys keep their usual meaning in a dialog, such as Escape to reject it.
    QDialog::keyPressEvent(event);
}

void RestoreDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // At the centre of the desktop, as the food title dialog.
    if (QScreen* desktop = screen()) {
        // The frame's size counts the title bar and borders, which exceed the 600 by 300 of the
        // content. A frame of 616 by 339 would be moved 308 left and 169 up from the centre point.
        const QRect frame = frameGeometry();
        move(desktop->availableGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2));
    }
}
