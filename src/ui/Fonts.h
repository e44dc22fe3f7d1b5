#pragma once
// The two fonts of the layouts: "Arial" (rendered by a metric-compatible face) and "MS Sans Serif"
// of height -11 (a plain sans at 11 pixels).

#include <QFont>

namespace Fonts {

QFont arial(int pixelHeight = 11, bool bold = false);
QFont msSansSerif(int pixelHeight = 11, bool bold = false);

} // namespace Fonts
