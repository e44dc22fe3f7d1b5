/*
 * Paints a table cell in layers: background, text, then focus frame. paint() takes the cell's data
 * from initStyleOption() and its text from laidOut(), which keeps one QStaticText per distinct
 * string, so equal texts in different cells share a layout. The cache serves a single font at a
 * time and grows until the font changes or clearCache() is called.
 */
#include "TextCellDelegate.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

// The reference points into the hash, so use it before the next call, which may clear the hash or
// move its entries.
const QStaticText& TextCellDelegate::laidOut(const QString& text, const QFont& font) const
{
    // A cell in another font (a font role, a changed table font) lays its texts out anew.
    if (font != m_font) {
        // Entries are keyed by text alone, so they must all share m_font. Cells that alternate
        // between two fonts empty the cache at each switch.
        m_texts.clear();
        m_font = font;
    }
    auto it = m_texts.find(text);
    if (it == m_texts.end()) {
        QStaticText laid(text);
        laid.setTextFormat(Qt::PlainText);
        laid.setPerformanceHint(QStaticText::AggressiveCaching);
        // Prepared with the font paint() sets on the painter; with another one QStaticText would
        // lay the text out again while drawing.
        laid.prepare(QTransform(), font);
        it = m_texts.insert(text, laid);
    }
    return *it;
}

void TextCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // A copy, because initStyleOption() fills in the text, font and brushes from the model and the
    // option passed in is const.
    QStyleOptionViewItem cell(option);
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : nullptr;
    const bool selected = cell.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Normal
                                                                             : QPalette::Inactive;
    if (selected)
        painter->fillRect(cell.rect, cell.palette.brush(group, QPalette::Highlight));
    else if (cell.backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(cell.rect, cell.backgroundBrush);

    if (!cell.text.isEmpty()) {
        // Keeps the text clear of the focus frame; with no widget to give a style, the margin is 2
        // + 1 = 3 pixels.
        const int margin = (style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) : 2) + 1;
        const QRect box = cell.rect.adjusted(margin, 0, -margin, 0);
        const QStaticText* text = &laidOut(cell.text, cell.font);
        if (text->size().width() > box.width()) {
            const QString elided = cell.fontMetrics.elidedText(cell.text, cell.textElideMode, box.width());
            // The pointer is replaced, not kept beside the old one, as this insertion may move the
            // entry it pointed to. The shortened text becomes an entry of its own, so each new
            // column width can add more.
            text = &laidOut(elided, cell.font);
        }
        const QSizeF size = text->size();
        qreal x = box.left();
        // QRect::right() is left + width - 1, hence the + 1: a box from 10, 80 wide, has right 89,
        // and a text 30 wide starts at 60.
        if (cell.displayAlignment & Qt::AlignRight)
            x = box.right() + 1 - size.width();
        else if (cell.displayAlignment & Qt::AlignHCenter)
            x = box.left() + (box.width() - size.width()) / 2;
        const qreal y = box.top() + (box.height() - size.height()) / 2;
        // Clip, font and pen are undone afterwards so that they don't carry over to the next cell.
        painter->save();
        painter->setClipRect(box);
        painter->setFont(cell.font);
        painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawStaticText(QPointF(x, y), *text);
        painter->restore();
    }
    if ((cell.state & QStyle::State_HasFocus) && style) {
        QStyleOptionFocusRect focus;
        focus.rect = cell.rect;
        focus.palette = cell.palette;
        focus.direction = cell.direction;
        focus.fontMetrics = cell.fontMetrics;
        // Some styles draw the focus frame only when State_KeyboardFocusChange is set.
        focus.state = cell.state | QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = cell.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
}
