#pragma once
// The message service's real backend: modal message boxes over the active window.

#include "Messages.h"

class MessageBoxBackend : public MessageBackend {
public:
    void information(const QString& text) override;
    bool confirm(const QString& text) override;
    void error(const QString& text) override;
    // A box of each kind made and painted once, never shown: the first box looks its icon up in
    // the desktop's theme and lays its texts out with fonts not used before (about 10 ms).
    void prepare() override;
};
