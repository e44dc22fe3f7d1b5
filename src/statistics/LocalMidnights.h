#pragma once
// Each day's local midnight in milliseconds since the epoch, as QDateTime(date, 00:00, zone)
// gives it, at a fraction of the cost: the zone is asked only near the days where its offset
// changes, and a long history has thousands of days but a few dozen such changes.

#include <QTimeZone>

class LocalMidnights {
public:
    explicit LocalMidnights(const QTimeZone& zone);

    // `day`: a whole TDateTime day.
    qint64 msecsOf(double day);

private:
    QTimeZone m_zone;
    // The days whose midnight the zone surely keeps at this offset, far from any change.
    qint64 m_first = 1;
    qint64 m_last = 0;
    qint64 m_offsetMsecs = 0;
};
