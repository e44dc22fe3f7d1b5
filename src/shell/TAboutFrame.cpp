#include "TAboutFrame.h"

TAboutFrame::TAboutFrame(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TAboutFrame"));
    setFixedSize(433, 281);
}

void TAboutFrame::reloadOnShow()
{
}
