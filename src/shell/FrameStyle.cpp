/*
 * Gives frames and their controls one common look. apply sets a frame's palette, font and style
 * sheet, and the other functions build named, placed children in the matching bold font. Those
 * children belong to the parent passed in, so callers keep plain pointers and don't delete them.
 */
#include "FrameStyle.h"

#include "Fonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace FrameStyle {

namespace {

// Set on a frame, these rules reach its descendants too. The group box's top margin lowers its
// border so that the title sits across the line, and the title's own background hides the line
// behind the text. For combo boxes only the popup list is styled here; the field gets its colours
// from the palette in comboBox.
const char* const kStyleSheet = R"(
QGroupBox {
    border: 1px solid #7E89D1;
    border-radius: 3px;
    margin-top: 6px;
    color: white;
}
QGroupBox::title {
    subcontrol-origin: margin;
    subcontrol-position: top left;
    left: 8px;
    padding: 0px;
    color: white;
    background-color: #000080;
}
QLabel { color: white; background: transparent; }
QComboBox QAbstractItemView {
    color: black;
    background: white;
    border: 1px solid #7E89D1;
    selection-background-color: #7E89D1;
    selection-color: white;
    outline: 0;
}
QToolButton {
    background: #808080;
    border: 1px solid white;
    padding: 0px;
}
QToolButton:hover { background: #7E89D1; }
QToolButton:pressed { background: #A4ABDF; }
QToolTip { color: black; background: #FFFFE1; border: 1px solid #808080; }
)";

} // namespace

void apply(QWidget* frame)
{
    // A child widget doesn't paint its Window colour by itself, so without this the navy set below
    // wouldn't show.
    frame->setAutoFillBackground(true);
    QPalette pal = frame->palette();
    pal.setColor(QPalette::Window, clNavy);
    pal.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(pal);
    frame->setFont(Fonts::msSansSerif(11, true));
    frame->setStyleSheet(QString::fromLatin1(kStyleSheet));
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
    // The size is taken from the text and font, so this has to follow setFont.
    l->adjustSize();
    return l;
}

QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& geometry)
{
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setEditable(true);
    // Text typed into the box isn't added to its list when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setDuplicatesEnabled(true);
    box->setFont(Fonts::msSansSerif(11, true));
    // lineEdit() is null until setEditable(true) has run, so that call must stay above.
    box->lineEdit()->setFont(Fonts::msSansSerif(11, true));
    box->setGeometry(geometry);
    box->setMaxVisibleItems(12);
    // Drawn by the application style with these colours: white field, black text, blue accents.
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    pal.setColor(QPalette::ButtonText, Qt::black);
    pal.setColor(QPalette::Button, QColor(0xDD, 0xE0, 0xF4));
    pal.setColor(QPalette::Window, QColor(0xDD, 0xE0, 0xF4));
    pal.setColor(QPalette::Highlight, QColor(0x7E, 0x89, 0xD1));
    pal.setColor(QPalette::HighlightedText, Qt::white);
    box->setPalette(pal);
    return box;
}

} // namespace FrameStyle
