#include "TUsersForm.h"

TUsersForm::TUsersForm(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TUsersForm"));
    setFixedSize(420, 248);
}

void TUsersForm::reloadOnShow()
{
}
