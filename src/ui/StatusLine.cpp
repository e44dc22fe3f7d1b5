#include "StatusLine.h"

#include "Fonts.h"
#include "FrameStyle.h"

#include <QAccessible>
#include <QDate>
#include <QFontMetrics>
#include <QGraphicsOpacityEffect>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTimer>

namespace {

const int kMarkWidth = 16; // the check mark and the gap after it

} // namespace

StatusLine::StatusLine(QWidget* parent)
    : QLabel(parent)
    , m_hold(new QTimer(this))
    , m_opacity(new QGraphicsOpacityEffect(this))
    , m_fade(new QPropertyAnimation(m_opacity, "opacity", this))
{
    setObjectName(QStringLiteral("statusLine"));
    // Plain, not bold: a note, not a label, and the strips beside the buttons are narrow.
    setFont(Fonts::msSansSerif(11, false));
    setAccessibleDescription(tr("Status"));
    m_opacity->setOpacity(1.0);
    setGraphicsEffect(m_opacity);
    m_hold->setSingleShot(true);
    m_hold->setInterval(4000);
    m_fade->setDuration(800);
    m_fade->setStartValue(1.0);
    m_fade->setEndValue(0.0);
    connect(m_hold, &QTimer::timeout, this, &StatusLine::fadeOut);
    connect(m_fade, &QPropertyAnimation::finished, this, &StatusLine::clearMessage);
    hide();
}

void StatusLine::setHoldDuration(int milliseconds)
{
    m_hold->setInterval(milliseconds);
}

void StatusLine::setFadeDuration(int milliseconds)
{
    m_fade->setDuration(milliseconds);
}

int StatusLine::holdDuration() const
{
    return m_hold->interval();
}

int StatusLine::fadeDuration() const
{
    return m_fade->duration();
}

bool StatusLine::isFading() const
{
    return m_fade->state() == QAbstractAnimation::Running;
}

void StatusLine::showMessage(const QString& message)
{
    m_fade->stop();
    m_opacity->setOpacity(1.0);
    m_message = message;
    setText(message);
    setToolTip(message);
    setAccessibleName(message);
    show();
    update();
    m_hold->start();
    // A screen reader reads a note that only appears on the screen when it is told of it: the
    // new name for those that follow names, an alert for those that read alerts.
    QAccessibleEvent named(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&named);
    QAccessibleEvent alert(this, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void StatusLine::fadeOut()
{
    m_fade->start();
}

void StatusLine::clearMessage()
{
    m_message.clear();
    setText(QString());
    setToolTip(QString());
    setAccessibleName(QString());
    hide();
    m_opacity->setOpacity(1.0);
}

QStringList StatusLine::lines(const QString& message, const QFontMetrics& metrics, int width, int maxLines)
{
    // Broken at blanks only (a no-break space holds its words together); the last line takes
    // what is left and is cut at its end.
    QStringList out;
    QString rest = message;
    while (out.size() < maxLines - 1 && metrics.horizontalAdvance(rest) > width) {
        int cut = -1;
        for (int at = rest.indexOf(QLatin1Char(' ')); at > 0; at = rest.indexOf(QLatin1Char(' '), at + 1)) {
            if (metrics.horizontalAdvance(rest.left(at)) > width)
                break;
            cut = at;
        }
        if (cut < 0)
            break;
        out << rest.left(cut);
        rest = rest.mid(cut + 1);
    }
    out << metrics.elidedText(rest, Qt::ElideRight, width);
    return out;
}

QStringList StatusLine::shownLines() const
{
    if (m_message.isEmpty())
        return {};
    const QFontMetrics metrics = fontMetrics();
    const QRect area = contentsRect();
    return lines(m_message, metrics, area.width() - kMarkWidth, qMax(1, area.height() / metrics.height()));
}

void StatusLine::paintEvent(QPaintEvent*)
{
    if (m_message.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRect area = contentsRect();
    const QFontMetrics metrics = fontMetrics();
    const int lineHeight = metrics.height();
    const QStringList shown = shownLines();
    int textWidth = 0;
    for (const QString& line : shown)
        textWidth = qMax(textWidth, metrics.horizontalAdvance(line));
    int left = area.left();
    if (alignment() & Qt::AlignRight)
        left = area.right() + 1 - textWidth - kMarkWidth;
    else if (alignment() & Qt::AlignHCenter)
        left = area.left() + (area.width() - textWidth - kMarkWidth) / 2;
    const int top = area.top() + (area.height() - int(shown.size()) * lineHeight) / 2;

    // A small check mark in the accent colour before the first line, on its middle.
    const qreal midY = top + lineHeight / 2.0;
    QPainterPath mark;
    mark.moveTo(left + 2.0, midY);
    mark.lineTo(left + 5.5, midY + 3.5);
    mark.lineTo(left + 11.5, midY - 3.5);
    p.setPen(QPen(FrameStyle::accent, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(mark);

    p.setPen(FrameStyle::textOnNavy);
    p.setFont(font());
    const int textAlign = (alignment() & Qt::AlignRight) ? Qt::AlignRight : Qt::AlignLeft;
    for (int i = 0; i < shown.size(); ++i)
        p.drawText(QRect(left + kMarkWidth, top + i * lineHeight, textWidth, lineHeight),
                   textAlign | Qt::AlignVCenter | Qt::TextSingleLine, shown.at(i));
}

QString StatusLine::shortDate(const QDate& date, const QLocale& locale)
{
    // The locale's long form without the weekday, its month name shortened.
    QString format = locale.dateFormat(QLocale::LongFormat);
    static const QRegularExpression leadingWeekday(QStringLiteral("^\\s*d{3,4}[\\s,.]*"));
    static const QRegularExpression weekday(QStringLiteral("[\\s,]*d{3,4}"));
    format.remove(leadingWeekday);
    format.remove(weekday);
    format.replace(QStringLiteral("MMMM"), QStringLiteral("MMM"));
    return locale.toString(date, format.trimmed()).replace(QLatin1Char(' '), QChar(0x00A0));
}
