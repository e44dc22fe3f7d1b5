/*
 * Shows the day records of one user in a table, with a context menu to export or clear them.
 * Showing the frame or changing the user box loads the day store and has it fill m_records, the
 * model behind ListView1. Clearing and exporting then work on the records the store holds in
 * memory, not on the rows of the view, so a load has to come first. Both take the user from the
 * text in the box at the moment they are called.
 */
#include "TViewData.h"

#include "DayRecordsModel.h"
#include "RecordsClearing.h"
#include "RecordsCsv.h"

#include "shell/Fonts.h"
#include "shell/FrameStyle.h"
#include "shell/Messages.h"
#include "shell/UserBox.h"
#include "store/CurrentUser.h"
#include "store/DayRecordStore.h"
#include "store/Settings.h"
#include "store/UserStore.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTreeView>

namespace {

// Grid lines between the cells, as a report view draws them.
class GridDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The lines go on after the base class has painted, or the cell's background would cover them.
    // Each cell draws only its right and bottom edge, so neighbours share one line instead of
    // doubling it. The painter is used for the next cells too, hence the save and restore of its
    // pen.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::paint(painter, option, index);
        const QRect r = option.rect;
        painter->save();
        painter->setPen(QColor(0xC8, 0xCC, 0xE8));
        painter->drawLine(r.right(), r.top(), r.right(), r.bottom());
        painter->drawLine(r.left(), r.bottom(), r.right(), r.bottom());
        painter->restore();
    }
};

// Every selector names "ListView1", so the rules apply only while the view keeps that object name.
const char* const kStyleSheet = R"(
QTreeView#ListView1 {
    color: #000080;
    background: white;
    border: none;
    outline: 0;
    selection-background-color: #000080;
    selection-color: white;
}
QTreeView#ListView1::item { padding-left: 2px; border: none; }
QTreeView#ListView1::item:hover:!selected { background: #DDE0F4; }
QTreeView#ListView1::item:selected { background: #000080; color: white; }
QTreeView#ListView1 QHeaderView::section {
    color: black;
    background: #DDE0F4;
    border: none;
    border-right: 1px solid #A4ABDF;
    border-bottom: 1px solid #7E89D1;
    padding: 1px 4px;
}
)";

// These add up to 365 of the view's 385 pixels; the 20 left over can take a vertical scroll bar.
const int kColumnWidths[] = {90, 60, 65, 90, 60};

// Returns the chosen path, or an empty string when the dialog is cancelled, which the caller takes
// as "do nothing". The suggested path is split: its folder is where the dialog opens and its last
// part fills in the file name.
QString askExportFileWithDialog(QWidget* parent, const QString& suggestedPath)
{
    const QFileInfo suggested(suggestedPath);
    // Owned by the main window, not the frame, so it keeps the platform's look rather than the
    // frame's white-on-navy labels.
    QFileDialog dialog(parent ? parent->window() : nullptr, QStringLiteral("Export Records"), suggested.absolutePath(),
                       QStringLiteral("CSV files (*.csv);;All files (*)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added when the typed name has no suffix: "march" becomes "march.csv".
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested.fileName());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().first();
}

} // namespace

TViewData::TViewData(UserStore& users, DayRecordStore& days, Settings& settings, const CurrentUser& currentUser,
                     QWidget* parent)
    : QWidget(parent)
    , m_users(users)
    , m_days(days)
    , m_settings(settings)
    , m_currentUser(currentUser)
{
    setObjectName(QStringLiteral("TViewData"));
    setFixedSize(424, 272);
    FrameStyle::apply(this);
    // The present sheet is kept in front, as setStyleSheet() would otherwise drop what
    // FrameStyle::apply() has set.
    setStyleSheet(styleSheet() + QString::fromLatin1(kStyleSheet));

    GroupBox1 = FrameStyle::groupBox(this, QStringLiteral("GroupBox1"), {8, 8, 409, 257},
                                     QStringLiteral(" View User Records "));
    Label2 = FrameStyle::label(GroupBox1, QStringLiteral("Label2"), {16, 16}, QStringLiteral("User"));
    UsersList = FrameStyle::comboBox(GroupBox1, QStringLiteral("UsersList"), {16, 32, 201, 21});
    UserBox::setUp(UsersList);
    Label1 = FrameStyle::label(GroupBox1, QStringLiteral("Label1"), {16, 64}, QStringLiteral("Records List"));

    m_records = new DayRecordsModel(this);

    ListView1 = new QTreeView(GroupBox1);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setGeometry(16, 80, 385, 169);
    ListView1->setFont(Fonts::msSansSerif(11, true));
    ListView1->setFrameShape(QFrame::NoFrame);
    ListView1->setRootIsDecorated(false);
    ListView1->setItemsExpandable(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ListView1->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListView1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListView1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView1->setSortingEnabled(false);
    ListView1->setMouseTracking(true); // hot tracking
    ListView1->setItemDelegate(new GridDelegate(ListView1));
    // The header gets its sections from the model, so the model has to be set before the widths
    // below can take hold.
    ListView1->setModel(m_records);
    QHeaderView* header = ListView1->header();
    header->setStretchLastSection(false);
    header->setSectionsMovable(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    header->setFont(Fonts::msSansSerif(11, true));
    for (int c = 0; c < int(std::size(kColumnWidths)); ++c)
        header->resizeSection(c, kColumnWidths[c]);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    ClearRecords1 = PopupMenu1->addAction(QStringLiteral("Clear All Records"));
    ClearRecords1->setObjectName(QStringLiteral("ClearRecords1"));
    connect(ClearRecords1, &QAction::triggered, this, &TViewData::ClearRecords1Click);
    ExportRecords1 = PopupMenu1->addAction(QStringLiteral("Export Records..."));
    ExportRecords1->setObjectName(QStringLiteral("ExportRecords1"));
    connect(ExportRecords1, &QAction::triggered, this, &TViewData::ExportRecords1Click);
    askExportFile = askExportFileWithDialog;
    // Without this policy the view would not emit the signal connected below, and the menu would
    // never open.
    ListView1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ListView1, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        // The position is relative to the viewport, not to the view. Mapping it from ListView1
        // itself would put the menu too high by the height of the header.
        PopupMenu1->popup(ListView1->viewport()->mapToGlobal(pos));
    });

    // Every change of the box's text by the user, typed or chosen from the list; the program's
    // own settings of the text are not changes.
    UserBox::onUserChange(UsersList, this, [this] { UsersListChange(); });
}

void TViewData::listRecords(const QString& name)
{
    // One reset of the view for the whole listing, however many rows it brings.
    const DayRecordsModel::Batch batch(*m_records);
    // The batch has to stay alive until this call returns. It is a named object for that reason,
    // as an unnamed temporary would end before any row arrived.
    m_days.listUser(name, *m_records);
}

// Loads before it lists, so the rows come from fresh records. The listing is asked for directly
// because setting the box from the program does not count as a change and so does not lead to
// UsersListChange().
void TViewData::reloadOnShow()
{
    m_days.load();
    UserBox::reload(UsersList, m_users, m_currentUser);
    listRecords(m_currentUser.name());
}

// Runs for each edit of the text, so typing a name saves, loads and lists once for every step on
// the way.
void TViewData::UsersListChange()
{
    const QString name = UsersList->currentText();
    m_settings.writeCurrentUser(name);
    m_days.load();
    listRecords(name);
}

void TViewData::ClearRecords1Click()
{
    // Read once, before the question, so the user asked about is the one whose records are
    // blanked.
    const QString name = UsersList->currentText();
    if (!Messages::confirm(RecordsClearing::question(name)))
        return;
    // Once confirmed, the clearing takes three steps: the view's rows, the user's records in
    // memory, then the file. Until save() runs the file still has the old records, and a load() in
    // between would bring them back.
    m_records->clearRows();
    RecordsClearing::blankUserRecords(m_days.records(), name);
    m_days.save();
}

void TViewData::ExportRecords1Click()
{
    const QString name = UsersList->currentText();
    // The box is free text, so the name may match no user. An empty box asks for a choice, and an
    // unknown name is quoted back.
    const std::optional<RecordsCsv::UserRecords> user = RecordsCsv::findUser(m_users, name);
    if (!user) {
        Messages::information(name.isEmpty() ? QStringLiteral("Please pick user from list.")
                                             : QStringLiteral("Unknown User: \"%1\"").arg(name));
        return;
    }
    // The suggestion uses the stored display name rather than the text in the box.
    const QString path = askExportFile(
        this, QDir(RecordsCsv::defaultFolder()).filePath(RecordsCsv::suggestedFileName(user->displayName)));
    if (path.isEmpty())
        return;
    // The records in memory are those the view lists: loaded when the user was chosen, or
    // appended and saved since.
    const RecordsCsv::Result result = RecordsCsv::write(path, m_days.records(), &user->matcher);
    // Success is silent; only a failure is reported. Both values go into one arg() call, so a "%2"
    // inside the path is left as it is instead of being replaced by the error text.
    if (!result.ok())
        Messages::error(QStringLiteral("Can't export records to \"%1\": %2").arg(path, result.error));
}
