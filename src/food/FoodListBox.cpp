#include "FoodListBox.h"

#include "store/AnsiText.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolTip>
#include <QStyledItemDelegate>

namespace {

// Rows 13 pixels high, as the layouts' list boxes have them.
class ItemHeightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), 13);
    }
};

// An item that sorts by the name rule: a-z count as A-Z, every other character as itself. Titles
// equal under that rule fall back to the plain order, so the order never depends on insertion.
class TitleItem : public QListWidgetItem {
public:
    explicit TitleItem(const QString& text)
        : QListWidgetItem(text)
    {
    }
    bool operator<(const QListWidgetItem& other) const override
    {
        const QString mine = AnsiText::upperAZ(text());
        const QString theirs = AnsiText::upperAZ(other.text());
        return mine != theirs ? mine < theirs : text() < other.text();
    }
    QListWidgetItem* clone() const override { return new TitleItem(*this); }
};

QByteArray originName(FoodListBox::Role role)
{
    switch (role) {
    case FoodListBox::Role::Library:
        return QByteArrayLiteral("library");
    case FoodListBox::Role::Menu:
        return QByteArrayLiteral("menu");
    case FoodListBox::Role::Elsewhere:
        break;
    }
    return {};
}

FoodListBox::Role originOf(const QMimeData* data)
{
    const QByteArray origin = data->data(QString::fromLatin1(FoodListBox::OriginMimeType));
    if (origin == originName(FoodListBox::Role::Library))
        return FoodListBox::Role::Library;
    if (origin == originName(FoodListBox::Role::Menu))
        return FoodListBox::Role::Menu;
    return FoodListBox::Role::Elsewhere;
}

bool carriesTitle(const QMimeData* data)
{
    return data && data->hasFormat(QString::fromLatin1(FoodListBox::TitleMimeType));
}

} // namespace

FoodListBox::FoodListBox(Role role, QWidget* parent)
    : QListWidget(parent)
    , m_role(role)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A copy only: a move would make Qt delete the dragged item from its list after the drop.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
    setItemDelegate(new ItemHeightDelegate(this));
    // A title wider than the list is cut at its end, so it reads from its start as a person
    // looks for it; its tooltip shows it whole.
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

Qt::DropActions FoodListBox::supportedDropActions() const
{
    return Qt::CopyAction;
}

QStringList FoodListBox::mimeTypes() const
{
    return {QString::fromLatin1(TitleMimeType), QString::fromLatin1(OriginMimeType), QStringLiteral("text/plain")};
}

QMimeData* FoodListBox::mimeData(const QList<QListWidgetItem*>& items) const
{
    if (items.isEmpty())
        return nullptr;
    const QString title = items.first()->text();
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(TitleMimeType), title.toUtf8());
    data->setData(QString::fromLatin1(OriginMimeType), originName(m_role));
    data->setText(title);
    return data;
}

QMimeData* FoodListBox::dragData() const
{
    return mimeData(selectedItems());
}

// Only food titles are taken: text from another program would name no food of the library.
void FoodListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (carriesTitle(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FoodListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (carriesTitle(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FoodListBox::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!carriesTitle(data)) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    emit titleDropped(QString::fromUtf8(data->data(QString::fromLatin1(TitleMimeType))), originOf(data));
}

bool FoodListBox::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.data().toString();
        if (index.isValid() && fontMetrics().horizontalAdvance(text) + 8 > viewport()->width())
            QToolTip::showText(help->globalPos(), text, viewport(), visualRect(index));
        else
            QToolTip::hideText();
        return true;
    }
    return QListWidget::viewportEvent(event);
}

QListWidgetItem* FoodListBox::addTitle(const QString& text)
{
    // Made first and inserted afterwards: an item given its list in the constructor is placed
    // while it is still a plain item, by the plain order.
    auto* item = new TitleItem(text);
    addItem(item);
    return item;
}

void FoodListBox::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool insert = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Insert;
    // Tab into a list marks its first item current without selecting it: these keys act on what
    // the focus mark shows.
    QListWidgetItem* item = currentItem();
    if ((insert || key == Qt::Key_Delete) && item && !item->isSelected()) {
        item->setSelected(true);
        emit itemChosen();
    }
    if (insert) {
        if (item)
            emit insertRequested(item->text());
        event->accept();
        return;
    }
    if (key == Qt::Key_Delete)
        emit deleteRequested();
    const QList<QListWidgetItem*> before = selectedItems();
    QListWidget::keyPressEvent(event);
    if (!selectedItems().isEmpty() && selectedItems() != before)
        emit itemChosen();
}

void FoodListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()) && !selectedItems().isEmpty())
        emit itemChosen();
}
