#include "TViewData.h"

TViewData::TViewData(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TViewData"));
    setFixedSize(424, 272);
}

void TViewData::reloadOnShow()
{
}
