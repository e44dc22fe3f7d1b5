#pragma once
// The one look of the content frames on navy: white bold labels and group box captions, black bold
// edit boxes, combo boxes and lists on white, white radio buttons, flat scroll bars and light popup
// menus, hover buttons in their shared look. Every frame calls apply() once and
// builds its controls with the helpers, so the look lives here alone.

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace FrameStyle {

inline const QColor clNavy{0, 0, 128};
inline const QColor clAccent{0xA4, 0xAB, 0xDF};

// Navy background and the shared style sheet, inherited by every child of the frame.
void apply(QWidget* frame);

// A group box with a white bold caption (its children inherit the font).
QGroupBox* groupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption);
// A white bold label sized to its text, top-left at pos.
QLabel* label(QWidget* parent, const QString& name, const QPoint& pos, const QString& text);
// A black bold edit box on white with the frame's thin blue edge.
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QRect& geometry);
// A combo box with a black bold font; an editable one neither sorts nor adds typed texts itself,
// a non-editable one is a drop-down list.
QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& geometry, bool editable = true);

// A status note on navy: its check mark in the accent colour and its text.
inline const QColor statusMark{0xA4, 0xAB, 0xDF};
inline const QColor statusText{0xFF, 0xFF, 0xFF};
// A thin scroll bar on navy (the date tree's drop-down): navy groove, accent handle.
inline const QColor navyScrollGroove{0x00, 0x00, 0x80};
inline const QColor navyScrollEdge{0x1C, 0x2F, 0x7A};
inline const QColor navyScrollHandle{0x7E, 0x89, 0xD1};
inline const QColor navyScrollHandleHover{0xA4, 0xAB, 0xDF};

} // namespace FrameStyle
