#pragma once
// The progress of a long command-line job as one line on standard error, rewritten in place, for
// a person watching a terminal. When standard error is no terminal (a log, a pipe, a test)
// nothing at all is written, so no script reads a progress line as a message.

#include <QElapsedTimer>
#include <QString>

#include <cstdio>

class CommandProgress {
public:
    // `what` leads the line ("Reading \"all.csv\""). Shown only when `stream` is a terminal.
    explicit CommandProgress(QString what, std::FILE* stream = stderr);
    ~CommandProgress(); // takes the line away

    CommandProgress(const CommandProgress&) = delete;
    CommandProgress& operator=(const CommandProgress&) = delete;

    bool isShown() const { return m_shown; }
    // The work done of the whole (a whole of 0 or less: unknown, the amount is shown); gives true,
    // so it serves as a callback that never cancels.
    bool update(qint64 done, qint64 total);
    // Takes the line away, so that what follows starts on a clean line.
    void finish();

private:
    QString m_what;
    std::FILE* m_stream;
    bool m_shown;
    bool m_drawn = false;
    int m_lastPercent = -1;
    QElapsedTimer m_sinceDrawn;
};
