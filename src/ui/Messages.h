#pragma once
// Every message box of the program goes through here, so tests can answer them without a
// modal loop. The widgets library installs a backend that shows real boxes.

#include <QString>

#include <functional>

class MessageBackend {
public:
    virtual ~MessageBackend() = default;
    virtual void information(const QString& text) = 0; // information icon, OK
    virtual bool confirm(const QString& text) = 0;     // question icon, Yes and No; true for Yes
    virtual void error(const QString& text) = 0;       // error icon, OK
    // Made ready while the program waits, so that the first box opens as quickly as a later one.
    virtual void prepare() {}
};

namespace Messages {

void information(const QString& text);
bool confirm(const QString& text);
void error(const QString& text);
void prepare();

// Runs what the person asked for; a file error it raises (a store could not read or write its
// file) is shown as an error box, there and then. Gives whether the action went through.
bool reportingFileErrors(const std::function<void()>& action);

// The backend in use; null shows nothing and answers No. Not owned.
void setBackend(MessageBackend* backend);
MessageBackend* backend();

} // namespace Messages
