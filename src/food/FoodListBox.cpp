#include "FoodListBox.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QKeyEvent>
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

void FoodListBox::keyPressEvent(QKeyEvent* event)
{
    if (OnKeyDown)
        OnKeyDown(event->key(), event->modifiers());
    QListWidget::keyPressEvent(event);
}
