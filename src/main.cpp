#include "app/DataFolderNotice.h"
#include "app/MainWindow.h"
#include "app/SingleInstance.h"
#include "app/Timing.h"
#include "app/Translations.h"
#include "app/ZelvoraApplication.h"
#include "measurements/ExportCommand.h"
#include "store/FileError.h"
#include "store/FileSave.h"
#include "store/ProgramFolder.h"
#include "store/QuotedText.h"
#include "ui/Dialogs.h"
#include "ui/MessageBoxBackend.h"
#include "Version.h"

#include <QCoreApplication>
#include <QDir>
#include <QTextStream>
#include <QTimer>

#include <cstdio>
#include <future>

int main(int argc, char** argv)
{
    QCoreApplication::setApplicationVersion(QStringLiteral(ZELVORA_VERSION));

    // Decided before any application object exists: the window's needs a display, the command
    // line must run without one. It runs beside a window: the export only reads, and the import
    // and --backup work under the data folder's lock, as the window's stores do.
    if (ExportCommand::wanted(argc, argv)) {
        const QList<QByteArray> arguments = ExportCommand::rawArguments(argc, argv);
        QCoreApplication app(argc, argv);
        Translations::installForSystem();
        QTextStream out(stdout);
        QTextStream err(stderr);
        return ExportCommand::run(arguments, out, err);
    }

    const bool inTray = ExportCommand::startsInTray(argc, argv);
    Timing::start();
    ZelvoraApplication app(argc, argv);
    Translations::installForSystem();
    const QString dataFolder = ProgramFolder::path();
    // Made first: the lock file goes into it.
    const QString folderNotice = DataFolderNotice::check();
    SingleInstance instance(dataFolder);
    const SingleInstance::Start start = instance.start();
    if (start == SingleInstance::Start::HandedOver) {
        const QString text = QCoreApplication::translate("main", "handed over to the Zelvora already running on %1")
                                 .arg(QuotedText::quoted(QDir::cleanPath(dataFolder)));
        std::fprintf(stderr, "zelvora: %s\n", qUtf8Printable(text));
        return 0;
    }
    if (start == SingleInstance::Start::Unlocked && folderNotice.isEmpty()) // else the notice says why
        std::fprintf(stderr, "zelvora: %s\n",
                     qUtf8Printable(QCoreApplication::translate("main", "%1; starting all the same")
                                        .arg(instance.problem())));
    // Only once the lock is ours: another program's save in progress has a temporary file too.
    if (start == SingleInstance::Start::First)
        FileSave::removeLeftovers(ProgramFolder::path());

    MessageBoxBackend messages;
    Messages::setBackend(&messages);
    ModalDialogs dialogs;
    Dialogs::setBackend(&dialogs);
    ProgramFolder::prepareDataFolder();
    // The day's first start keeps a copy of the data files, on a thread of its own so that the
    // window doesn't wait for it; a change waits for the folder lock it holds meanwhile.
    std::future<void> dailySnapshot = std::async(std::launch::async, [&backups = app.stores().backups] {
        try {
            backups.takeDailySnapshotIfDue();
            // What each snapshot holds is read and noted now, not when "Restore..." lists them.
            backups.snapshots();
        } catch (const FileError& error) {
            std::fprintf(stderr, "zelvora: %s\n", qUtf8Printable(QuotedText::escaped(error.text())));
        } catch (const std::exception& error) {
            std::fprintf(stderr, "zelvora: the daily backup could not be written: %s\n", error.what());
        }
    });
    Timing::mark("application ready");

    MainWindow window(app.stores(), !inTray);
    QObject::connect(&instance, &SingleInstance::activationRequested, &window, [&window] {
        window.present();
        Timing::mark("shown for another start");
    });

    if (inTray)
        window.startInTray();
    else
        window.show();
    if (!folderNotice.isEmpty())
        QTimer::singleShot(0, &window, [folderNotice] { DataFolderNotice::show(folderNotice); });
    const int result = app.exec();
    Dialogs::setBackend(nullptr);
    Messages::setBackend(nullptr);
    return result;
}
