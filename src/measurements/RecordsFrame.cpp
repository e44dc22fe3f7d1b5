#include "RecordsFrame.h"

#include "DayRecordsModel.h"
#include "ImportPreviewDialog.h"
#include "EditRecordDialog.h"
#include "RecordsClearing.h"
#include "RecordsCsv.h"
#include "RecordsImport.h"
#include "RestoreDialog.h"

#include "store/CurrentUser.h"
#include "store/DayRecordStore.h"
#include "store/FileError.h"
#include "store/Settings.h"
#include "store/UserNameMatcher.h"
#include "store/UserStore.h"
#include "ui/Dialogs.h"
#include "ui/Fonts.h"
#include "ui/FrameStyle.h"
#include "ui/Messages.h"
#include "ui/ProgressDialog.h"
#include "ui/StatusLine.h"
#include "ui/UserBox.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>

#include <utility>

namespace {

// Grid lines between the cells, as a report view draws them, and the whole row under the mouse
// lit, not the one cell.
class GridDelegate : public QStyledItemDelegate {
public:
    GridDelegate(const int& hoveredRow, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_hoveredRow(hoveredRow)
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem lit(option);
        lit.state.setFlag(QStyle::State_MouseOver, index.row() == m_hoveredRow);
        QStyledItemDelegate::paint(painter, lit, index);
        const QRect r = option.rect;
        painter->save();
        painter->setPen(FrameStyle::cellLine);
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }

private:
    const int& m_hoveredRow;
};

const char* const kStyleSheet = R"(
QTableView#recordsView {
    color: @clNavy;
    background: @fieldFill;
    border: none;
    outline: 0;
    selection-background-color: @clNavy;
    selection-color: @textOnNavy;
}
)";

const int kColumnWidths[] = {90, 60, 65, 90, 60};

QString askExportFile(QWidget* parent, const QString& suggestedPath)
{
    const QFileInfo suggested(suggestedPath);
    // Owned by the main window, not the frame, so it keeps the platform's look rather than the
    // frame's white-on-navy labels.
    QFileDialog dialog(parent ? parent->window() : nullptr,
                       QCoreApplication::translate("RecordsFrame", "Export Records"), suggested.absolutePath(),
                       QCoreApplication::translate("RecordsFrame", "CSV files (*.csv);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested.fileName());
    if (Dialogs::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

QString askImportFile(QWidget* parent)
{
    QFileDialog dialog(parent ? parent->window() : nullptr,
                       QCoreApplication::translate("RecordsFrame", "Import Records"), RecordsCsv::defaultFolder(),
                       QCoreApplication::translate("RecordsFrame", "CSV files (*.csv);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (Dialogs::exec(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

RecordsFrame::RecordsFrame(UserStore& users, DayRecordStore& days, Settings& settings, CurrentUser& currentUser,
                     QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_settings(settings)
    , m_currentUser(currentUser)
{
    setObjectName(QStringLiteral("RecordsFrame"));
    setFixedSize(424, 272);
    FrameStyle::apply(this);
    setStyleSheet(styleSheet() + FrameStyle::sheet(kStyleSheet)
                  + FrameStyle::recordTableSheet(QStringLiteral("QTableView#recordsView")));

    recordsGroup = FrameStyle::groupBox(this, QStringLiteral("recordsGroup"), {8, 8, 409, 257},
                                     tr(" View User Records "));
    userLabel = FrameStyle::label(recordsGroup, QStringLiteral("userLabel"), {16, 16}, tr("User"));
    userBox = FrameStyle::comboBox(recordsGroup, QStringLiteral("userBox"), {16, 32, 201, 21});
    UserBox::setUp(userBox);
    userBox->setAccessibleName(tr("User"));
    userLabel->setBuddy(userBox);
    recordsLabel = FrameStyle::label(recordsGroup, QStringLiteral("recordsLabel"), {16, 64}, tr("Records List"));
    // Beside "Records List", over the table's right edge: the strip between the user box and
    // the table that the label leaves free.
    statusLine = new StatusLine(recordsGroup);
    statusLine->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    statusLine->setGeometry(104, 62, 297, 18);

    m_records = new DayRecordsModel(this);

    // A table rather than a tree view: a tree keeps 40 bytes for each row it lays out, for as
    // long as it lives, where a table's row header keeps 8.
    recordsView = new QTableView(recordsGroup);
    recordsView->setObjectName(QStringLiteral("recordsView"));
    recordsView->setAccessibleName(tr("Records"));
    recordsView->setGeometry(16, 80, 385, 169);
    recordsView->setFont(Fonts::msSansSerif(11, true));
    recordsView->setFrameShape(QFrame::NoFrame);
    recordsView->setShowGrid(false); // the delegate draws the report's lines
    recordsView->setVerticalScrollMode(QAbstractItemView::ScrollPerItem); // whole rows, as in a list
    recordsView->setWordWrap(false);
    recordsView->setCornerButtonEnabled(false);
    recordsView->setTabKeyNavigation(false);
    QHeaderView* rows = recordsView->verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    recordsView->setSelectionBehavior(QAbstractItemView::SelectRows);
    recordsView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    recordsView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    recordsView->setSortingEnabled(false);
    recordsView->setMouseTracking(true); // hot tracking
    recordsView->setItemDelegate(new GridDelegate(m_hoveredRow, recordsView));
    recordsView->setModel(m_records);
    recordsView->viewport()->installEventFilter(this);
    QHeaderView* header = recordsView->horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFont(Fonts::msSansSerif(11, true));
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
        header->resizeSection(c, kColumnWidths[c]);

    contextMenu = new QMenu(this);
    contextMenu->setObjectName(QStringLiteral("contextMenu"));
    clearRecordsAction = contextMenu->addAction(tr("Clear All Records"));
    clearRecordsAction->setObjectName(QStringLiteral("clearRecordsAction"));
    connect(clearRecordsAction, &QAction::triggered, this, &RecordsFrame::clearAllRecords);
    exportRecordsAction = contextMenu->addAction(tr("Export Records..."));
    exportRecordsAction->setObjectName(QStringLiteral("exportRecordsAction"));
    connect(exportRecordsAction, &QAction::triggered, this, &RecordsFrame::exportRecords);
    importRecordsAction = contextMenu->addAction(tr("Import Records..."));
    importRecordsAction->setObjectName(QStringLiteral("importRecordsAction"));
    connect(importRecordsAction, &QAction::triggered, this, &RecordsFrame::importRecords);
    restoreAction = contextMenu->addAction(tr("Restore..."));
    restoreAction->setObjectName(QStringLiteral("restoreAction"));
    connect(restoreAction, &QAction::triggered, this, &RecordsFrame::restoreSnapshot);
    editRecordAction = contextMenu->addAction(tr("Edit Record..."));
    editRecordAction->setObjectName(QStringLiteral("editRecordAction"));
    connect(editRecordAction, &QAction::triggered, this, &RecordsFrame::editRecord);
    deleteRecordsAction = contextMenu->addAction(tr("Delete Records..."));
    deleteRecordsAction->setObjectName(QStringLiteral("deleteRecordsAction"));
    connect(deleteRecordsAction, &QAction::triggered, this, &RecordsFrame::deleteRecords);
    // Offered for the rows picked.
    connect(contextMenu, &QMenu::aboutToShow, this, [this] {
        const bool picked = !selectedRows().isEmpty();
        editRecordAction->setEnabled(picked);
        deleteRecordsAction->setEnabled(picked);
    });
    connect(recordsView, &QAbstractItemView::doubleClicked, this, &RecordsFrame::editRecord);
    recordsView->installEventFilter(this);
    recordsView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(recordsView, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        contextMenu->popup(recordsView->viewport()->mapToGlobal(pos));
    });

    // Every change of the box's text by the user, typed or chosen from the list; the program's
    // own settings of the text are not changes.
    UserBox::onUserChange(userBox, this, [this] { userChanged(); });
    // A clear that could not be written brings the records back.
    connect(&m_days, &DayRecordStore::changed, this, [this] {
        if (isVisible())
            listRecords(userBox->currentText());
    });
}

void RecordsFrame::listRecords(const QString& name)
{
    // A name no profile has leaves the rows, the selection and the scroll position as they were.
    const int profile = m_users.find(name);
    if (profile < 0)
        return;
    // The rows are asked of the store as they are painted: the store's own records, and a
    // relisting whenever they change (see the constructor) or the frame is shown again.
    const UserNameMatcher matcher = m_users.recordsMatcher(profile);
    m_listed = displayName(m_users.at(profile));
    m_records->setRecords(m_days.countOf(matcher),
                          [days = &m_days, matcher](std::size_t row) { return days->recordOf(matcher, row); });
    // Rows as high as their text asks, as a list's are; the same for every row, so asked once.
    if (m_rowHeight == 0 && m_records->rowCount() > 0) {
        m_rowHeight = static_cast<QAbstractItemView*>(recordsView)->sizeHintForRow(0);
        recordsView->verticalHeader()->setDefaultSectionSize(m_rowHeight);
    }
    // Records come in the order they were entered: the newest, the ones a person looks for, last.
    recordsView->scrollToBottom();
}

void RecordsFrame::reloadOnShow()
{
    Messages::reportingFileErrors([this] {
        m_days.refresh();
        m_users.refresh();
    });
    UserBox::fill(userBox, m_users, m_currentUser);
    listRecords(m_currentUser.name());
}

void RecordsFrame::userChanged()
{
    const QString name = userBox->currentText();
    m_currentUser.setName(name);
    Messages::reportingFileErrors([&] {
        m_settings.writeCurrentUser(name);
        m_days.refresh();
    });
    listRecords(name);
}

void RecordsFrame::clearAllRecords()
{
    const QString name = userBox->currentText();
    if (!Messages::confirm(RecordsClearing::question(name)))
        return;
    // Rewriting the file takes as long as the file is large: it goes on while the program
    // answers, and its outcome is taken up here as soon as it is written.
    // Called on the writing thread: the call is posted to the application, which outlives
    // this frame, and finds the frame through a guard that only the main thread reads.
    const bool started = Messages::reportingFileErrors([&] {
        m_days.clearUser(name, [self = QPointer<RecordsFrame>(this)] {
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [self] {
                    if (self)
                        self->finishClearing();
                },
                Qt::QueuedConnection);
        });
    });
    if (started)
        m_records->clear();
}

void RecordsFrame::finishClearing()
{
    Messages::reportingFileErrors([this] { m_days.finishClearing(); });
}

void RecordsFrame::exportRecords()
{
    const QString name = userBox->currentText();
    const std::optional<RecordsCsv::UserRecords> user = RecordsCsv::findUser(m_users, name);
    if (!user) {
        Messages::information(name.isEmpty() ? tr("Please pick user from list.")
                                             : tr("Unknown User: \"%1\"").arg(name));
        return;
    }
    const QString path = askExportFile(
        this, QDir(RecordsCsv::defaultFolder()).filePath(RecordsCsv::suggestedFileName(user->displayName)));
    if (path.isEmpty())
        return;
    RecordsCsv::Result result;
    {
        ProgressDialog progress(tr("Exporting records to %1...").arg(QFileInfo(path).fileName()), window());
        result = RecordsCsv::write(path, m_days, &user->matcher,
                                   [&](qsizetype done, qsizetype total) { return progress.update(done, total); });
    }
    if (result.cancelled)
        return;
    if (!result.ok()) {
        Messages::error(tr("Can't export records to \"%1\": %2").arg(path, result.error));
        return;
    }
    const QString count = QLocale::system().toString(qlonglong(result.records));
    statusLine->showMessage((result.records == 1 ? tr("Exported %1 record to %2")
                                                 : tr("Exported %1 records to %2"))
                                .arg(count, QFileInfo(path).fileName()));
}

void RecordsFrame::importRecords()
{
    const QString path = askImportFile(this);
    if (path.isEmpty())
        return;
    const QString fileName = QFileInfo(path).fileName();
    if (!Messages::reportingFileErrors([this] {
            m_users.refresh();
            m_days.refresh();
        }))
        return;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        Messages::error(tr("Can't read \"%1\": %2").arg(path, file.errorString()));
        return;
    }

    RecordsImport::Mapping mapping;
    // Rows that name nobody (another tracker's file) are most likely the shown person's.
    if (const int shown = m_users.find(userBox->currentText()); shown >= 0)
        mapping.profiles.insert(QString(), displayName(m_users.at(shown)));
    RecordsImport::ImportPlan plan;
    bool changedMeanwhile = false;
    {
        ProgressDialog progress(tr("Reading %1...").arg(fileName), window());
        const auto update = [&](qint64 done, qint64 total) { return progress.update(done, total); };
        const RecordsImport::Parsed parsed = RecordsImport::parse(file, update);
        file.close();
        progress.setText(tr("Checking the rows of %1...").arg(fileName));
        plan = RecordsImport::plan(parsed, m_users, m_days, mapping, update);
        if (plan.cancelled)
            return;
        if (!plan.error.isEmpty()) {
            progress.hide();
            Messages::error(tr("Can't import records from \"%1\": %2").arg(path, plan.error));
            return;
        }

        const ImportPreviewDialog::Planner planner = [&](const RecordsImport::Mapping& chosen, QWidget* over) {
            ProgressDialog again(tr("Checking the rows of %1...").arg(fileName), over);
            again.setCancellable(false);
            return RecordsImport::plan(parsed, m_users, m_days, chosen,
                                       [&](qint64 done, qint64 total) { return again.update(done, total); });
        };
        progress.hide();
        ImportPreviewDialog preview(fileName, std::move(plan), mapping, m_users.displayNames(), planner, window());
        if (Dialogs::exec(&preview) != QDialog::Accepted)
            return;
        plan = preview.takePlan();

        // The preview may have stood open while another program stored records (the same file
        // imported from the command line, say): what is a duplicate is decided by the files as
        // they are at the click.
        const auto noteChange = [&changedMeanwhile] { changedMeanwhile = true; };
        const QMetaObject::Connection daysChanged = connect(&m_days, &DayRecordStore::changed, this, noteChange);
        const QMetaObject::Connection usersChanged = connect(&m_users, &UserStore::changed, this, noteChange);
        const bool refreshed = Messages::reportingFileErrors([this] {
            m_users.refresh();
            m_days.refresh();
        });
        disconnect(daysChanged);
        disconnect(usersChanged);
        if (!refreshed)
            return;
        if (changedMeanwhile) {
            plan = planner(preview.mapping(), window());
            if (!plan.ok())
                return;
        }
    }

    const qint64 fresh = qint64(plan.records.size());
    const auto sayImported = [&] {
        statusLine->showMessage((fresh == 1 ? tr("Imported %1 record from %2") : tr("Imported %1 records from %2"))
                                    .arg(QLocale::system().toString(qlonglong(fresh)), fileName));
    };
    if (fresh == 0) {
        // Nothing left to store because another program stored it meanwhile is still worth saying.
        if (changedMeanwhile)
            sayImported();
        return;
    }
    bool stored = false;
    Messages::reportingFileErrors([&] {
        // Gone before an error is shown.
        ProgressDialog progress(tr("Importing records from %1...").arg(fileName), window());
        stored = RecordsImport::apply(
            plan, m_users, m_days, [&](qint64 done, qint64 total) { return progress.update(done, total); }, fileName);
    });
    // The records move into the store as dbunit.dat takes them: only the counts in users.dat
    // can have failed after that.
    if (!stored && !plan.records.empty())
        return;
    sayImported();
}

void RecordsFrame::restoreSnapshot()
{
    if (!m_stores)
        return;
    RestoreDialog dialog(*m_stores, this);
    if (Dialogs::exec(&dialog) != QDialog::Accepted || dialog.restored().isEmpty())
        return;
    // The profiles may have changed too: the user box is filled again.
    reloadOnShow();
    statusLine->showMessage(tr("Restored %1").arg(dialog.restored()));
}

QList<int> RecordsFrame::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : recordsView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void RecordsFrame::editRecord()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || m_listed.isEmpty())
        return;
    const int current = recordsView->currentIndex().row();
    const int row = rows.contains(current) ? current : rows.first();
    const int profile = m_users.find(m_listed);
    if (profile < 0)
        return;
    const std::optional<DayRecordStore::Picked> picked = m_days.pick(m_users.recordsMatcher(profile), std::size_t(row));
    if (!picked)
        return;
    EditRecordDialog dialog(m_users, m_days, m_listed, *picked, this);
    if (Dialogs::exec(&dialog) != QDialog::Accepted)
        return;
    listRecords(m_listed);
    // The corrected row stays the one marked, where it was.
    const QModelIndex index = m_records->index(row, 0);
    recordsView->setCurrentIndex(index);
    recordsView->scrollTo(index);
}

void RecordsFrame::deleteRecords()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty() || m_listed.isEmpty())
        return;
    const QString question = rows.size() == 1 ? tr("Delete 1 record of %1?").arg(m_listed)
                                              : tr("Delete %1 records of %2?").arg(rows.size()).arg(m_listed);
    if (!Messages::confirm(question))
        return;
    const int profile = m_users.find(m_listed);
    if (profile < 0)
        return;
    const UserNameMatcher matcher = m_users.recordsMatcher(profile);
    std::vector<DayRecordStore::Picked> picks;
    picks.reserve(std::size_t(rows.size()));
    for (const int row : rows) {
        if (const std::optional<DayRecordStore::Picked> picked = m_days.pick(matcher, std::size_t(row)))
            picks.push_back(*picked);
    }
    if (!Messages::reportingFileErrors([&] { m_days.removeRecords(picks); }))
        return;
    listRecords(m_listed);
    // The person goes on where they were: the row that took the first deleted one's place.
    const int next = std::min(rows.first(), m_records->rowCount() - 1);
    if (next >= 0) {
        const QModelIndex index = m_records->index(next, 0);
        recordsView->setCurrentIndex(index);
        recordsView->scrollTo(index);
    }
}

bool RecordsFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The mouse lights the whole row, as in a list: the table's own hover, which lights one
    // cell, never sees the events.
    if (watched == recordsView->viewport()
        && (event->type() == QEvent::HoverEnter || event->type() == QEvent::HoverMove
            || event->type() == QEvent::HoverLeave)) {
        const int row = event->type() == QEvent::HoverLeave
                            ? -1
                            : recordsView->rowAt(static_cast<QHoverEvent*>(event)->position().toPoint().y());
        if (row != m_hoveredRow) {
            const int before = std::exchange(m_hoveredRow, row);
            for (const int r : {before, row}) {
                if (r >= 0)
                    recordsView->viewport()->update(QRect(0, recordsView->rowViewportPosition(r),
                                                          recordsView->viewport()->width(), recordsView->rowHeight(r)));
            }
        }
        return true;
    }
    if (watched == recordsView && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        if (plain && key->key() == Qt::Key_Delete) {
            deleteRecords();
            return true;
        }
        if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            editRecord();
            return true;
        }
        // Home and End go to the first and the last record, as in a list, not along the row.
        if (plain && (key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && m_records->rowCount() > 0) {
            const QModelIndex to = m_records->index(key->key() == Qt::Key_Home ? 0 : m_records->rowCount() - 1, 0);
            recordsView->setCurrentIndex(to);
            recordsView->scrollTo(to);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
