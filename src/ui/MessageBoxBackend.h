#pragma once
// The message service's real backend: modal message boxes over the active window.

#include "Messages.h"

class MessageBoxBackend : public MessageBackend {
public:
    void information(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
};
