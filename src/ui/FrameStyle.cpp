/*
 * Gives the frames their look in two ways: a style sheet whose colour names sheet() swaps for hex
 * values, and palettes for what is left to the application style. apply() sets sheet, palette and
 * font on a frame, whose child widgets inherit them; the builders set name, font and geometry on
 * controls that the given parent owns. Combo boxes also get a FocusRing, as the sheet has no focus
 * rule for them.
 */
#include "FrameStyle.h"

#include "FocusRing.h"
#include "Fonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace FrameStyle {

namespace {

// Each @ followed by letters is looked up in sheet()'s table, so a new colour name must be added
// there too. The focused radio indicator trades size for border: 11 + 2 x 1 becomes 9 + 2 x 2, 13
// px both times, so nothing shifts. The :focus and :checked rules win over the plain ones whatever
// their order, because a pseudo-state makes a selector more specific.
const char* const kStyleSheet = R"(
QGroupBox {
    border: 1px solid @skinLight;
    border-radius: 3px;
    margin-top: 6px;
    color: @textOnNavy;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0px;
    color: @textOnNavy;
    background-color: @clNavy;
}
QLabel { color: @textOnNavy; background: transparent; }
QComboBox QAbstractItemView {
    color: @valueText;
    background: @fieldFill;
    border: 1px solid @skinLight;
    selection-background-color: @skinLight;
    selection-color: @textOnNavy;
    outline: 0;
}
QToolButton {
    background: @buttonFace;
    border: 1px solid @lineOnNavy;
    padding: 0px;
}
QToolButton:hover { background: @skinLight; }
QToolButton:pressed { background: @accent; }
QToolTip { color: @valueText; background: @infoFill; border: 1px solid @infoEdge; }
QLineEdit, QDateEdit {
    color: @valueText;
    background: @fieldFill;
    border: 1px solid @skinLight;
    border-radius: 2px;
    padding: 0px 2px 0px 3px;
    selection-background-color: @skinLight;
    selection-color: @textOnNavy;
}
/* The focus mark: 2 px of the accent colour, seen on navy and on white alike; the padding gives
   back the border's extra pixel so the text stays where it was. */
QLineEdit:focus, QDateEdit:focus { border: 2px solid @accent; padding: 0px 1px 0px 2px; }
QListWidget:focus, QTreeView:focus { border: 2px solid @accent; }
QRadioButton::indicator:focus { border: 2px solid @accent; width: 9px; height: 9px; }
QListWidget {
    color: @valueText;
    background: @fieldFill;
    border: 1px solid @skinLight;
    outline: 0;
}
QListWidget::item:selected { color: @textOnNavy; background: @clNavy; }
QListWidget::item:hover:!selected { background: @paleBlue; }
QRadioButton { color: @textOnNavy; background: transparent; spacing: 5px; }
QRadioButton::indicator {
    width: 11px; height: 11px;
    border: 1px solid @lineOnNavy;
    border-radius: 6px;
    background: @clNavy;
}
QRadioButton::indicator:hover { border-color: @accent; }
QRadioButton::indicator:checked {
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 @lineOnNavy, stop: 0.55 @lineOnNavy, stop: 0.6 @clNavy, stop: 1 @clNavy);
}
QMenu { color: @valueText; background: @fieldFill; border: 1px solid @skinLight; padding: 1px; }
QMenu::item { padding: 3px 18px 3px 18px; }
QMenu::item:selected { color: @textOnNavy; background: @skinLight; }
QScrollBar:vertical { background: @paleBlue; width: 12px; margin: 0; border: none; }
QScrollBar:horizontal { background: @paleBlue; height: 12px; margin: 0; border: none; }
QScrollBar::handle { background: @skinLight; border: none; border-radius: 2px; }
QScrollBar::handle:hover { background: @skinDeep; }
QScrollBar::handle:vertical { min-height: 20px; margin: 1px 2px; }
QScrollBar::handle:horizontal { min-width: 20px; margin: 2px 1px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

} // namespace

// Copies the text piece by piece: up to the next token, then the colour, then on from the token's
// end. With accent at A4 AB DF, "2px solid @accent;" becomes "2px solid #A4ABDF;". Text without
// tokens comes back unchanged.
QString sheet(const char* text)
{
    // The opaque colours a style sheet may name.
    static const struct {
        // QColor::name() writes #rrggbb and drops the alpha, so a translucent colour such as
        // chartGrid would come out opaque if it were listed.
        const char* name;
        QColor colour;
    } named[] = {
        {"clNavy", clNavy},         {"skinShadow", skinShadow}, {"skinDeep", skinDeep},
        {"skinLight", skinLight},   {"accent", accent},         {"hotTrack", hotTrack},
        {"paleBlue", paleBlue},     {"cellLine", cellLine},     {"panelShadow", panelShadow},
        {"buttonFace", buttonFace}, {"lineOnNavy", lineOnNavy}, {"textOnNavy", textOnNavy},
        {"fieldFill", fieldFill},   {"valueText", valueText},   {"infoFill", infoFill},
        {"infoEdge", infoEdge},
    };
    static const QRegularExpression token(QStringLiteral("@([A-Za-z]+)"));
    const QString source = QString::fromLatin1(text);
    QString out;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& m : token.globalMatch(source)) {
        const QStringView name = m.capturedView(1);
        const auto* it = std::find_if(std::begin(named), std::end(named), [&](const auto& n) { return name == QLatin1String(n.name); });
        // Debug builds stop at an unknown name; with asserts off, the token stays in the text as
        // written and reaches the style sheet parser.
        Q_ASSERT_X(it != std::end(named), "FrameStyle::sheet", "a colour the palette doesn't name");
        out += QStringView(source).mid(done, m.capturedStart() - done);
        out += it != std::end(named) ? it->colour.name().toUpper() : m.captured();
        done = m.capturedEnd();
    }
    out += QStringView(source).mid(done);
    return out;
}

// The colours go in first, then arg() puts the selector in for every %1. The text must hold no
// other % followed by a digit, which arg() could take for a place marker.
QString recordTableSheet(const QString& selector)
{
    return sheet(R"(
%1::item { padding-left: 2px; border: none; }
%1::item:hover:!selected { background: @paleBlue; }
%1::item:selected { background: @clNavy; color: @textOnNavy; }
%1 QHeaderView { background: @paleBlue; border: none; border-bottom: 1px solid @skinLight; }
%1 QHeaderView::section {
    color: @valueText;
    background: @paleBlue;
    border: none;
    border-right: 1px solid @accent;
    border-bottom: 1px solid @skinLight;
    padding: 1px 4px;
    font: bold 11px "Liberation Sans";
}
)").arg(selector);
}

// Auto-fill paints the navy from the palette's Window colour, as the sheet has no rule for a plain
// QWidget's background. The sheet's text is built at the first call and shared by later ones.
void apply(QWidget* frame)
{
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, clNavy);
    pal.setColor(QPalette::WindowText, textOnNavy);
    frame->setPalette(pal);
    frame->setFont(Fonts::msSansSerif(11, true));
    static const QString styleSheet = sheet(kStyleSheet);
    frame->setStyleSheet(styleSheet);
}

QGroupBox* groupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(geometry);
    box->setFont(Fonts::msSansSerif(11, true));
    return box;
}

QLabel* label(QWidget* parent, const QString& name, const QPoint& pos, const QString& text)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setFont(Fonts::msSansSerif(11, true));
    l->move(pos);
    // Measures with the font and text set above, so it must come after both; a later setText()
    // does not resize the label.
    l->adjustSize();
    return l;
}

QLineEdit* lineEdit(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setGeometry(geometry);
    edit->setFont(Fonts::msSansSerif(11, true));
    return edit;
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& geometry, bool editable)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setFont(Fonts::msSansSerif(11, true));
    // lineEdit() is null until the box is editable, so its font can be set only in here.
    if (editable) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setDuplicatesEnabled(true);
        box->lineEdit()->setFont(Fonts::msSansSerif(11, true));
    }
    box->setGeometry(geometry);
    box->setMaxVisibleItems(12);
    // Every entry is one line of the box's font: the drop-down measures one instead of each, at
    // every opening.
    if (auto* list = qobject_cast<QListView*>(box->view()))
        list->setUniformItemSizes(true);
    // Drawn by the application style with these colours: white field, black text, blue accents.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, fieldFill);
    pal.setColor(QPalette::Text, valueText);
    pal.setColor(QPalette::ButtonText, valueText);
    pal.setColor(QPalette::Button, paleBlue);
    pal.setColor(QPalette::Window, paleBlue);
    pal.setColor(QPalette::Highlight, skinLight);
    pal.setColor(QPalette::HighlightedText, textOnNavy);
    box->setPalette(pal);
    // Last, so that the edit line made by setEditable() is among the children that attach()
    // filters.
    FocusRing::attach(box);
    return box;
}

} // namespace FrameStyle
