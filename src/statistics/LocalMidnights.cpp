#include "LocalMidnights.h"

#include "store/DayNumber.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {

constexpr qint64 DayMsecs = 86'400'000;
constexpr qint64 Epoch = 25569; // 1 January 1970

qint64 utcMidnight(qint64 day)
{
    return (day - Epoch) * DayMsecs;
}

} // namespace

LocalMidnights::LocalMidnights(const QTimeZone& zone)
    : m_zone(zone)
{
}

qint64 LocalMidnights::msecsOf(double day)
{
    const qint64 whole = static_cast<qint64>(std::trunc(day));
    if (whole >= m_first && whole <= m_last)
        return utcMidnight(whole) - m_offsetMsecs;
    const QDateTime midnight(DayNumber::toDate(day), QTime(0, 0), m_zone);
    const qint64 exact = midnight.toMSecsSinceEpoch();
    if (!midnight.isValid())
        return exact;
    const qint64 offset = utcMidnight(whole) - exact;
    // A midnight the clocks skipped lies at no offset of the zone's: it is asked each time.
    if (qint64(m_zone.offsetFromUtc(midnight)) * 1000 != offset)
        return exact;
    // Two days' margin on each side of the changes around it: a day next to one may see its
    // midnight skipped or twice, and is asked of the zone.
    qint64 from = std::numeric_limits<qint64>::min() / 2, to = std::numeric_limits<qint64>::max() / 2;
    if (m_zone.hasTransitions()) {
        const QTimeZone::OffsetData before = m_zone.previousTransition(midnight);
        const QTimeZone::OffsetData after = m_zone.nextTransition(midnight);
        if (before.atUtc.isValid())
            from = before.atUtc.toMSecsSinceEpoch() + offset + 2 * DayMsecs;
        if (after.atUtc.isValid())
            to = after.atUtc.toMSecsSinceEpoch() + offset - 2 * DayMsecs;
    }
    // Days d with from <= utcMidnight(d) <= to.
    m_first = Epoch + (from >= 0 ? (from + DayMsecs - 1) / DayMsecs : -(-from / DayMsecs));
    m_last = Epoch + (to >= 0 ? to / DayMsecs : -((-to + DayMsecs - 1) / DayMsecs));
    m_offsetMsecs = offset;
    if (whole < m_first || whole > m_last) {
        // Too near a change to keep: asked again next time.
        m_first = 1;
        m_last = 0;
    }
    return exact;
}
