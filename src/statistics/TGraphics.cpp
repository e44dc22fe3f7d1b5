#include "TGraphics.h"

TGraphics::TGraphics(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TGraphics"));
    setFixedSize(429, 274);
}

void TGraphics::reloadOnShow()
{
}
