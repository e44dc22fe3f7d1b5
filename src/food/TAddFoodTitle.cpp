#include "TAddFoodTitle.h"

namespace {
TAddFoodTitle* g_instance = nullptr;
}

TAddFoodTitle::TAddFoodTitle(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("TAddFoodTitle"));
    g_instance = this;
}

TAddFoodTitle::~TAddFoodTitle()
{
    if (g_instance == this)
        g_instance = nullptr;
}

TAddFoodTitle* TAddFoodTitle::instance()
{
    return g_instance;
}
