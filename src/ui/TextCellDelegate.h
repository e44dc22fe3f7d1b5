#pragma once
// Paints a table's cells as the style does (selection, text colour, alignment, an elided end)
// from text laid out once and kept while it stays the same: the style lays each cell's text out
// twice at every painting, most of the time a table of figures takes to show.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class TextCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // Forgets the texts laid out so far (those of the rows a table held before).
    void clearCache() { m_texts.clear(); }

private:
    const QStaticText& laidOut(const QString& text, const QFont& font) const;

    mutable QHash<QString, QStaticText> m_texts; // laid out in m_font
    mutable QFont m_font;
};
