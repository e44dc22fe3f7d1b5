#pragma once
// The one look of the content frames on navy: white bold labels and group box captions, black bold
// edit boxes, combo boxes and lists on white, white radio buttons, flat scroll bars and light popup
// menus, hover buttons in their shared look. Every frame calls apply() once and
// builds its controls with the helpers, and every colour of the program is one of the palette's
// below, so the look lives here alone.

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

// The palette, each colour named for what it is.
inline constexpr QColor clNavy{0x00, 0x00, 0x80};      // content frames, panels, chart background
inline constexpr QColor skinShadow{0x0B, 0x1A, 0x4A};  // the skin's gradient at its deepest (top-left)
inline constexpr QColor skinDeep{0x1C, 0x2F, 0x7A};    // the skin's gradient at its end; dark marks on light blue
inline constexpr QColor skinLight{0x7E, 0x89, 0xD1};   // light edge, highlights, hover fill, thin edges (13732222)
inline constexpr QColor accent{0xA4, 0xAB, 0xDF};      // pressed looks and the focus mark (14658468)
inline constexpr QColor hotTrack{0xA5, 0xAC, 0xDE};    // the navigation lists' hot-tracked entry (14593189)
inline constexpr QColor paleBlue{0xDD, 0xE0, 0xF4};    // light faces: scroll tracks, hovered rows, headers
inline constexpr QColor cellLine{0xC8, 0xCC, 0xE8};    // lines between the records view's cells
inline constexpr QColor panelShadow{0x40, 0x40, 0x40}; // the dark edges of a lowered panel
inline constexpr QColor buttonFace{0x80, 0x80, 0x80};  // hover buttons at rest (clGray)
inline constexpr QColor lineOnNavy{0xFF, 0xFF, 0xFF};  // edges, axes and marks on navy, the skin's blues and grey
inline constexpr QColor textOnNavy{0xFF, 0xFF, 0xFF};  // text on navy, the skin's blues and grey
inline constexpr QColor fieldFill{0xFF, 0xFF, 0xFF};   // the face of edit boxes, lists and menus
inline constexpr QColor valueText{0x00, 0x00, 0x00};   // text on white and on light blue
inline constexpr QColor infoFill{0xFF, 0xFF, 0xE1};    // tooltips and the bar charts' value marks
inline constexpr QColor infoEdge{0x80, 0x80, 0x80};    // the edge of a tooltip
// The charts.
inline constexpr QColor chartPlotNavy{0x00, 0x00, 0x60};       // the bar charts' plot area without its picture
inline constexpr QColor chartGrid{0xFF, 0xFF, 0xFF, 150};      // the bar charts' dotted grid
inline constexpr QColor chartWall{0xFF, 0xFF, 0xFF, 55};       // the bar charts' floor and left wall
inline constexpr QColor chartWallEdge{0xAA, 0xAA, 0xBE};       // the edges of the floor and the wall
inline constexpr QColor chartMarkEdge{0x00, 0x00, 0x00};       // the edge of a bar chart's value mark
inline constexpr QColor weightRed{0xFF, 0x00, 0x00};           // weight, as the bar charts' real weight
inline constexpr QColor idealWeightGreen{0x00, 0x80, 0x00};    // ideal weight, as in the bar charts
inline constexpr QColor goalGreen{0x3C, 0xD0, 0x5A};           // a goal and the way toward it, on navy

// A style sheet with the palette's colours put in for their names: "@clNavy", "@skinLight", ...
QString sheet(const char* text);

// Navy background and the shared style sheet, inherited by every child of the frame.
void apply(QWidget* frame);
// The rows and the header of a table of records on white (the records view, the snapshots), for
// the view chosen by `selector` ("QTreeView#recordsView"): pale blue under the mouse, navy chosen.
QString recordTableSheet(const QString& selector);

// A group box with a white bold caption (its children inherit the font).
QGroupBox* groupBox(QWidget* parent, const QString& name, const QRect& geometry, const QString& caption);
// A white bold label sized to its text, top-left at pos.
QLabel* label(QWidget* parent, const QString& name, const QPoint& pos, const QString& text);
// A black bold edit box on white with the frame's thin blue edge.
QLineEdit* lineEdit(QWidget* parent, const QString& name, const QRect& geometry);
// A combo box with a black bold font; an editable one neither sorts nor adds typed texts itself,
// a non-editable one is a drop-down list.
QComboBox* comboBox(QWidget* parent, const QString& name, const QRect& geometry, bool editable = true);

} // namespace FrameStyle
