#include "FoodListBox.h"

#include "store/AnsiText.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QHelpEvent>
#include <QKeyEvent>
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

} // namespace

FoodListBox::FoodListBox(QWidget* parent)
    : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDragDropMode(QAbstractItemView::DragDrop);
    // A copy only: a move would make Qt delete the dragged item from its list after the drop.
    setDefaultDropAction(Qt::CopyAction);
    setDropIndicatorShown(false);
    setItemDelegate(new ItemHeightDelegate(this));
    // Titles name their portion at the end ("Apple, medium (182 g)"): a title wider than the list
    // loses its middle rather than the portion, and its tooltip shows it whole.
    setTextElideMode(Qt::ElideMiddle);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

Qt::DropActions FoodListBox::supportedDropActions() const
{
    return Qt::CopyAction;
}

bool FoodListBox::acceptsDrag(QObject* source)
{
    bool accept = true;
    if (OnDragOver)
        OnDragOver(source, accept);
    return accept;
}

void FoodListBox::dragEnterEvent(QDragEnterEvent* event)
{
    if (acceptsDrag(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FoodListBox::dragMoveEvent(QDragMoveEvent* event)
{
    if (acceptsDrag(event->source())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void FoodListBox::dropEvent(QDropEvent* event)
{
    event->setDropAction(Qt::CopyAction);
    event->accept();
    if (OnDragDrop)
        OnDragDrop(event->source());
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
    if (OnKeyDown)
        OnKeyDown(event->key(), event->modifiers());
    const QList<QListWidgetItem*> before = selectedItems();
    QListWidget::keyPressEvent(event);
    if (OnClick && !selectedItems().isEmpty() && selectedItems() != before)
        OnClick();
}

void FoodListBox::mousePressEvent(QMouseEvent* event)
{
    QListWidget::mousePressEvent(event);
    if (OnClick && event->button() == Qt::LeftButton && itemAt(event->position().toPoint())
        && !selectedItems().isEmpty())
        OnClick();
}
