/*
 * Chooses the process's tray shell; both guarded pointers turn null with their shell, so a
 * destroyed one is replaced at the next current().
 */
#include "TrayShell.h"

#include "QtTrayShell.h"

#include <QCoreApplication>
#include <QPointer>

namespace {
QPointer<TrayShell> g_installed;
QPointer<TrayShell> g_desktop;
} // namespace

TrayShell* TrayShell::current()
{
    if (g_installed)
        return g_installed.data();
    if (!g_desktop)
        g_desktop = new QtTrayShell(QCoreApplication::instance()); // released with the application
    return g_desktop.data();
}

void TrayShell::setCurrent(TrayShell* shell)
{
    g_installed = shell;
}
