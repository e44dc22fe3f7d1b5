/*
 * Hands message calls to the one backend held in a file-wide pointer; reportingFileErrors() builds
 * on error() to turn a thrown FileError into a box and a false result.
 */
#include "Messages.h"

#include "store/FileError.h"

#include <QDir>

namespace {
MessageBackend* g_backend = nullptr;
}

namespace Messages {

void information(const QString& text)
{
    if (g_backend)
        g_backend->information(text);
}

bool confirm(const QString& text)
{
    return g_backend && g_backend->confirm(text);
}

void error(const QString& text)
{
    if (g_backend)
        g_backend->error(text);
}

void prepare()
{
    if (g_backend)
        g_backend->prepare();
}

bool reportingFileErrors(const std::function<void()>& action)
{
    // An exception of another type is not caught here and passes on to the caller.
    try {
        action();
        return true;
    } catch (const FileError& failure) {
        // "Disk full" alone leaves the person guessing which of the files it was.
        const QString file = QDir::toNativeSeparators(failure.file());
        // The file name goes below the text only when the text doesn't already hold it in native
        // form.
        error(file.isEmpty() || failure.text().contains(file) ? failure.text()
                                                              : failure.text() + QStringLiteral("\n\n") + file);
        return false;
    }
}

void setBackend(MessageBackend* backend)
{
    g_backend = backend;
}

MessageBackend* backend()
{
    return g_backend;
}

} // namespace Messages
