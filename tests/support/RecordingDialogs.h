#pragma once
// A dialog backend for tests: records every dialog a frame opens and answers it with `answer`
// (Rejected when unset), which may fill the dialog in first as a person would.

#include "ui/Dialogs.h"

#include <QDialog>
#include <QList>
#include <QPointer>

#include <functional>

class RecordingDialogs : public DialogBackend {
public:
    RecordingDialogs() { Dialogs::setBackend(this); }
    ~RecordingDialogs() override { Dialogs::setBackend(nullptr); }

    int exec(QDialog* dialog) override
    {
        shown.append(dialog);
        return answer ? answer(dialog) : int(QDialog::Rejected);
    }

    QList<QPointer<QDialog>> shown;
    std::function<int(QDialog*)> answer;
};
