/*
 * Hands out the installed services, or a built-in instance made on the first call to current().
 */
#include "DesktopServices.h"

#include "QtDesktopServices.h"

namespace {
DesktopServices* g_installed = nullptr;
} // namespace

DesktopServices& DesktopServices::current()
{
    static QtDesktopServices desktop;
    return g_installed ? *g_installed : desktop;
}

void DesktopServices::setCurrent(DesktopServices* services)
{
    g_installed = services;
}
