#include "TIEFrame.h"

TIEFrame::TIEFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TIEFrame"));
    setFixedSize(426, 274);
}

void TIEFrame::reloadOnShow()
{
}
