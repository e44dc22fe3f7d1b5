#include "ZelvoraApplication.h"

#include "Messages.h"
#include "store/FileError.h"
#include "store/ProgramFolder.h"

#include <exception>

ZelvoraApplication::ZelvoraApplication(int& argc, char** argv)
    : QApplication(argc, argv)
    , m_stores(ProgramFolder::path())
    , m_settingsSaver(m_stores.settings)
{
    setApplicationName(QStringLiteral("Zelvora"));
    setApplicationDisplayName(QStringLiteral("Zelvora"));
    // Only the Close button ends the program; closing or hiding windows never does.
    setQuitOnLastWindowClosed(false);
    // One look on every desktop: the skin and frames are drawn for this style.
    setStyle(QStringLiteral("Fusion"));
}

bool ZelvoraApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const FileError& error) {
        Messages::error(error.text());
    } catch (const std::exception& error) {
        Messages::error(QString::fromLocal8Bit(error.what()));
    }
    return false;
}
