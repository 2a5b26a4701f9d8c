/*
 * Formats times for display and for storage, and reads the stored form back.
 */
#include "base/time_format.h"

namespace lb {

QString formatClockTime(const QDateTime& time, bool use12Hour) {
    const int hour = time.time().hour();
    const QString minutes = QString::number(time.time().minute()).rightJustified(2, '0');
    if (!use12Hour)
        return QString("%1:%2").arg(hour).arg(minutes);
    // Hour 0 gives 12 AM, 12 gives 12 PM and 13 gives 1 PM.
    return QString("%1:%2 %3").arg(hour % 12 == 0 ? 12 : hour % 12).arg(minutes, hour < 12 ? "AM" : "PM");
}

QString toIso8601(const QDateTime& time) {
    return time.toString(Qt::ISODateWithMs);
}

QString timestampNow() {
    return toIso8601(QDateTime::currentDateTime());
}

QDateTime parseIso8601(const QString& text) {
    const QDateTime time = QDateTime::fromString(text, Qt::ISODateWithMs);
    // An offset is worked in: 10:00+02:00 becomes 08:00 UTC.
    return time.timeSpec() == Qt::LocalTime ? time : time.toUTC();
}

} // namespace lb
