#include "FrameStyle.h"

#include "Fonts.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>

namespace FrameStyle {

namespace {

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
QLineEdit, QDateEdit {
    color: black;
    background: white;
    border: 1px solid #7E89D1;
    border-radius: 2px;
    padding: 0px 2px 0px 3px;
    selection-background-color: #7E89D1;
    selection-color: white;
}
QLineEdit:focus, QDateEdit:focus { border: 1px solid #A4ABDF; }
QListWidget {
    color: black;
    background: white;
    border: 1px solid #7E89D1;
    outline: 0;
}
QListWidget::item:selected { color: white; background: #000080; }
QListWidget::item:hover:!selected { background: #DDE0F4; }
QRadioButton { color: white; background: transparent; spacing: 5px; }
QRadioButton::indicator {
    width: 11px; height: 11px;
    border: 1px solid white;
    border-radius: 6px;
    background: #000080;
}
QRadioButton::indicator:hover { border-color: #A4ABDF; }
QRadioButton::indicator:checked {
    background: qradialgradient(cx: 0.5, cy: 0.5, radius: 0.5, fx: 0.5, fy: 0.5,
                                stop: 0 white, stop: 0.55 white, stop: 0.6 #000080, stop: 1 #000080);
}
QMenu { color: black; background: white; border: 1px solid #7E89D1; padding: 1px; }
QMenu::item { padding: 3px 18px 3px 18px; }
QMenu::item:selected { color: white; background: #7E89D1; }
QScrollBar:vertical { background: #DDE0F4; width: 12px; margin: 0; border: none; }
QScrollBar:horizontal { background: #DDE0F4; height: 12px; margin: 0; border: none; }
QScrollBar::handle { background: #7E89D1; border: none; border-radius: 2px; }
QScrollBar::handle:hover { background: #1C2F7A; }
QScrollBar::handle:vertical { min-height: 20px; margin: 1px 2px; }
QScrollBar::handle:horizontal { min-width: 20px; margin: 2px 1px; }
QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }
QScrollBar::add-page, QScrollBar::sub-page { background: none; }
)";

} // namespace

void apply(QWidget* frame)
{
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
    if (editable) {
        box->setEditable(true);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->setDuplicatesEnabled(true);
        box->lineEdit()->setFont(Fonts::msSansSerif(11, true));
    }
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
