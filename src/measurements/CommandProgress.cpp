#include "CommandProgress.h"

#include <unistd.h>

CommandProgress::CommandProgress(QString what, std::FILE* stream)
    : m_what(std::move(what))
    , m_stream(stream)
    , m_shown(::isatty(::fileno(stream)) == 1)
{
}

CommandProgress::~CommandProgress()
{
    finish();
}

bool CommandProgress::update(qint64 done, qint64 total)
{
    if (!m_shown)
        return true;
    QString figure;
    if (total > 0) {
        const int percent = int(std::min<qint64>(100, done * 100 / total));
        if (percent == m_lastPercent)
            return true;
        m_lastPercent = percent;
        figure = QStringLiteral("%1%").arg(percent);
    } else {
        // Without a whole, a few redraws a second are enough.
        if (m_drawn && m_sinceDrawn.isValid() && m_sinceDrawn.elapsed() < 200)
            return true;
        figure = QStringLiteral("%1 MB").arg(double(done) / 1e6, 0, 'f', 1);
    }
    m_sinceDrawn.start();
    // "\r" back to the line's start, "ESC [K" clears what a longer line before left behind.
    std::fprintf(m_stream, "\r%s: %s\x1b[K", qUtf8Printable(m_what), qUtf8Printable(figure));
    std::fflush(m_stream);
    m_drawn = true;
    return true;
}

void CommandProgress::finish()
{
    if (!m_drawn)
        return;
    std::fputs("\r\x1b[K", m_stream);
    std::fflush(m_stream);
    m_drawn = false;
    m_lastPercent = -1;
}
