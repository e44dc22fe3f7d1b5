#include "app/MainWindow.h"
#include "app/Timing.h"
#include "app/ZelvoraApplication.h"
#include "measurements/ExportCommand.h"
#include "store/ProgramFolder.h"
#include "ui/MessageBoxBackend.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELVORA_VERSION));

    // Decided before any application object exists: the window's needs a display, the command
    // line must run without one.
    if (ExportCommand::wanted(argc, argv)) {
        QCoreApplication app(argc, argv);
        QTextStream out(stdout);
        QTextStream err(stderr);
        return ExportCommand::run(app.arguments(), out, err);
    }

    Timing::start();
    ZelvoraApplication app(argc, argv);
    MessageBoxBackend messages;
    Messages::setBackend(&messages);
    // A folder that cannot be made shows up as the first save's file error.
    ProgramFolder::prepareDataFolder();
    Timing::mark("application ready");

    MainWindow mainForm(app.stores());

    mainForm.show();
    const int result = app.exec();
    Messages::setBackend(nullptr);
    return result;
}
