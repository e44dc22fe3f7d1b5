#include "TreeComboBox.h"

#include "ui/FocusRing.h"
#include "ui/FrameStyle.h"
#include "ui/WorkAhead.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QAbstractItemModel>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

namespace {

// A tree view that draws the classic dotted tree lines and boxed +/- buttons whatever the style.
class LinedTreeView : public QTreeView {
public:
    using QTreeView::QTreeView;

protected:
    void drawBranches(QPainter* painter, const QRect& rect, const QModelIndex& index) const override
    {
        const int indent = indentation();
        painter->save();
        QPen pen(FrameStyle::accent, 1, Qt::DotLine);
        painter->setPen(pen);
        const int midY = rect.top() + rect.height() / 2;

        // The item's own column is the last one of the branch area.
        int column = rect.right() + 1 - indent;
        const QAbstractItemModel* model = index.model();
        const bool hasNext = index.sibling(index.row() + 1, 0).isValid();
        const int cx = column + indent / 2;
        painter->drawLine(cx, rect.top(), cx, hasNext ? rect.bottom() : midY);
        painter->drawLine(cx, midY, column + indent - 2, midY);

        // Ancestors that have later siblings carry a line down through this row.
        QModelIndex ancestor = index.parent();
        int ancestorColumn = column - indent;
        while (ancestor.isValid()) {
            if (ancestor.sibling(ancestor.row() + 1, 0).isValid()) {
                const int ax = ancestorColumn + indent / 2;
                painter->drawLine(ax, rect.top(), ax, rect.bottom());
            }
            ancestor = ancestor.parent();
            ancestorColumn -= indent;
        }

        if (model->hasChildren(index)) {
            const QRect box(cx - 4, midY - 4, 8, 8);
            painter->setPen(QPen(FrameStyle::accent, 1));
            painter->setBrush(FrameStyle::clNavy);
            painter->drawRect(box);
            painter->setPen(QPen(FrameStyle::lineOnNavy, 1));
            painter->drawLine(box.left() + 2, midY, box.right() - 2, midY);
            if (!isExpanded(index))
                painter->drawLine(cx, box.top() + 2, cx, box.bottom() - 2);
        }
        painter->restore();
    }
};

QPalette navyPalette(QPalette palette)
{
    palette.setColor(QPalette::Base, FrameStyle::clNavy);
    palette.setColor(QPalette::Text, FrameStyle::textOnNavy);
    palette.setColor(QPalette::Highlight, FrameStyle::skinLight);
    palette.setColor(QPalette::HighlightedText, FrameStyle::textOnNavy);
    return palette;
}

} // namespace

TreeComboBox::TreeComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_popup(new QFrame(this, Qt::Popup))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    // The box's own list stays empty: the tree is the list.
    setDuplicatesEnabled(true);

    m_popup->setFrameShape(QFrame::Box);
    m_popup->setLineWidth(1);
    // A click on the box that closes the tree must not open it again at once.
    m_popup->setAttribute(Qt::WA_NoMouseReplay);
    auto* layout = new QVBoxLayout(m_popup);
    layout->setContentsMargins(0, 0, 0, 0);
    makeTree();

    // The tree drops down in the frames' navy, where the navigation images (white) read. The
    // frames' style sheets give the lists of combo boxes a white face, and the drop-down is a
    // child of this box, so it names its own colours: a widget's own sheet wins over those it
    // inherits, whatever their selectors.
    m_popup->setPalette(navyPalette(m_popup->palette()));
    m_popup->setObjectName(QStringLiteral("TreeComboBoxPopup"));
    m_popup->setStyleSheet(FrameStyle::sheet(
        "QFrame#TreeComboBoxPopup { background: @clNavy; border: 1px solid @skinLight; }"
        "QTreeView { color: @textOnNavy; background: @clNavy; border: none; outline: 0;"
        " selection-color: @textOnNavy; selection-background-color: @skinLight; }"
        "QTreeView::item { color: @textOnNavy; background: transparent; }"
        "QTreeView::item:hover:!selected { background: @skinDeep; }"
        "QTreeView::item:selected { color: @textOnNavy; background: @skinLight; }"));
    // The platform's grey scroll bar would stand out on the navy: a thin one in the skin's colours.
    m_popup->setStyleSheet(m_popup->styleSheet() + FrameStyle::sheet(
        "QScrollBar:vertical { background: @clNavy; width: 9px; margin: 0; border: none;"
        " border-left: 1px solid @skinDeep; }"
        "QScrollBar:horizontal { background: @clNavy; height: 9px; margin: 0; border: none;"
        " border-top: 1px solid @skinDeep; }"
        "QScrollBar::handle { background: @skinLight; border: none; border-radius: 2px; }"
        "QScrollBar::handle:hover, QScrollBar::handle:pressed { background: @accent; }"
        "QScrollBar::handle:vertical { min-height: 20px; margin: 1px 2px 1px 1px; }"
        "QScrollBar::handle:horizontal { min-width: 20px; margin: 1px 1px 2px 1px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"
        "QAbstractScrollArea::corner { background: @clNavy; border: none; }"));

    m_expandAhead = workAheadTimer(this);
    // Only for a box that shows: a hidden one lets go of its rows (see hideEvent).
    connect(m_expandAhead, &QTimer::timeout, this, [this] {
        if (!isVisible())
            return;
        expandTree();
        if (!m_treePrepared)
            preparePopup();
    });
    // Last: the ring watches the edit line made above.
    FocusRing::attach(this);
    // The drop-down's first showing styles it and lays it out: done while the program
    // waits, the first press finds that done.
    QTimer::singleShot(0, this, &TreeComboBox::preparePopup);
}

void TreeComboBox::makeTree()
{
    m_tree = new LinedTreeView(m_popup);
    m_popup->layout()->addWidget(m_tree);
    m_tree->setPalette(navyPalette(m_tree->palette()));
    m_tree->setHeaderHidden(true);
    m_tree->setRootIsDecorated(true);
    m_tree->setItemsExpandable(true);
    m_tree->setIndentation(16);
    m_tree->setUniformRowHeights(true);
    m_tree->setMouseTracking(true); // hot tracking
    m_tree->setAttribute(Qt::WA_Hover);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setFocusPolicy(Qt::StrongFocus);
    m_tree->setIconSize(QSize(16, 16));
    m_tree->installEventFilter(this);
    connect(m_tree, &QTreeView::clicked, this, &TreeComboBox::pickIndex);
    connect(m_tree, &QTreeView::collapsed, this, [this] { m_expanded = false; });
    m_tree->setModel(m_model);
    m_expanded = false;
}

void TreeComboBox::showEvent(QShowEvent* event)
{
    QComboBox::showEvent(event);
    if (!m_expanded)
        askWorkAhead(m_expandAhead);
}

void TreeComboBox::hideEvent(QHideEvent* event)
{
    QComboBox::hideEvent(event);
    // An expanded tree keeps a laid-out row for each of its nodes, thousands of days for a
    // lifetime of entries, and a view never gives that room back: a new view takes its place
    // until the box shows again.
    if (!m_expanded)
        return;
    hidePopup();
    QTreeView* old = std::exchange(m_tree, nullptr);
    old->setParent(nullptr);
    old->deleteLater();
    makeTree();
    m_treePrepared = false;
}

void TreeComboBox::setNodes(QAbstractItemModel* model)
{
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    m_selected = QPersistentModelIndex();
    m_tree->setModel(model);
    m_expanded = false;
    if (!model)
        return;
    // Expanding a tree of thousands of days lays every row out: done once the program waits
    // after the tree changed, not on the press that drops it down.
    connect(model, &QAbstractItemModel::modelReset, this, &TreeComboBox::treeChanged);
    connect(model, &QAbstractItemModel::layoutChanged, this, &TreeComboBox::treeChanged);
    connect(model, &QAbstractItemModel::rowsInserted, this, &TreeComboBox::treeChanged);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &TreeComboBox::treeChanged);
    treeChanged();
}

void TreeComboBox::treeChanged()
{
    m_expanded = false;
    askWorkAhead(m_expandAhead);
}

void TreeComboBox::expandTree()
{
    if (m_expanded || !m_model)
        return;
    m_tree->expandAll();
    m_expanded = true;
}

void TreeComboBox::preparePopup()
{
    m_treePrepared = true;
    m_popup->ensurePolished();
    m_popup->resize(qMax(width(), 120), m_rows * (fontMetrics().height() + 2) + 2 * m_popup->frameWidth());
    paintAhead(m_popup);
}

int TreeComboBox::depth(const QModelIndex& node)
{
    int d = 0;
    for (QModelIndex p = node.parent(); p.isValid(); p = p.parent())
        ++d;
    return d;
}

bool TreeComboBox::selectPath(const QStringList& texts)
{
    if (!m_model || texts.isEmpty())
        return false;
    QModelIndex node;
    for (const QString& text : texts) {
        QModelIndex found;
        for (int row = 0, rows = m_model->rowCount(node); row < rows && !found.isValid(); ++row) {
            const QModelIndex child = m_model->index(row, 0, node);
            if (child.data().toString().compare(text, Qt::CaseInsensitive) == 0)
                found = child;
        }
        if (!found.isValid())
            return false;
        node = found;
    }
    pickNode(node);
    return true;
}

void TreeComboBox::pickNode(const QModelIndex& node)
{
    if (!node.isValid())
        return;
    m_selected = node;
    m_tree->setCurrentIndex(node);
    setEditText(node.data().toString());
    emit selectionChange();
}

void TreeComboBox::pickIndex(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    hidePopup();
    pickNode(index);
}

void TreeComboBox::showPopup()
{
    if (!m_model)
        return;
    expandTree();
    // Show the picked node, or the one whose text the edit part holds (an empty one names none).
    QModelIndex current = m_selected;
    if (!current.isValid() && !currentText().isEmpty()) {
        const QModelIndexList hits = m_model->match(m_model->index(0, 0), Qt::DisplayRole, currentText(), 1,
                                                    Qt::MatchFixedString | Qt::MatchRecursive);
        if (!hits.isEmpty())
            current = hits.first();
    }
    m_tree->clearSelection();
    if (current.isValid()) {
        m_tree->setCurrentIndex(current);
        m_tree->scrollTo(current);
    }

    const int rowHeight = qMax(m_tree->sizeHintForRow(0), fontMetrics().height() + 2);
    const int frame = 2 * m_popup->frameWidth();
    const int height = m_rows * rowHeight + frame;
    const int width = qMax(this->width(), 120);
    QPoint below = mapToGlobal(QPoint(0, this->height()));
    if (const QScreen* s = screen()) {
        const QRect area = s->availableGeometry();
        if (below.y() + height > area.bottom())
            below.setY(mapToGlobal(QPoint(0, 0)).y() - height); // open upwards at the screen's foot
        below.setX(qBound(area.left(), below.x(), qMax(area.left(), area.right() - width)));
    }
    m_popup->setGeometry(QRect(below, QSize(width, height)));
    m_popup->show();
    m_tree->setFocus(Qt::PopupFocusReason);
}

void TreeComboBox::hidePopup()
{
    m_popup->hide();
    QComboBox::hidePopup();
}

bool TreeComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            pickIndex(m_tree->currentIndex());
            return true;
        case Qt::Key_Escape:
        case Qt::Key_F4:
            hidePopup();
            return true;
        default:
            break;
        }
    }
    if (watched == m_tree && event->type() == QEvent::FocusOut) {
        // The selection is hidden while the tree has no focus.
        m_tree->clearSelection();
    }
    return QComboBox::eventFilter(watched, event);
}
