#pragma once
// A message backend for tests: records every box and answers confirmations from a queue.

#include "ui/Messages.h"

#include <QList>
#include <QStringList>

class RecordingMessages : public MessageBackend {
public:
    enum class Kind { Information, Confirm, Error };
    struct Box {
        Kind kind;
        QString text;
    };

    RecordingMessages() { Messages::setBackend(this); }
    ~RecordingMessages() override { Messages::setBackend(nullptr); }

    void information(const QString& text) override { boxes.append({Kind::Information, text}); }
    void error(const QString& text) override { boxes.append({Kind::Error, text}); }
    bool confirm(const QString& text) override
    {
        boxes.append({Kind::Confirm, text});
        return answers.isEmpty() ? false : answers.takeFirst();
    }

    QStringList texts() const
    {
        QStringList out;
        for (const Box& b : boxes)
            out << b.text;
        return out;
    }

    QList<Box> boxes;
    QList<bool> answers; // next answers to confirmations; No when empty
};
