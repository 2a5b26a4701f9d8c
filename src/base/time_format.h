#pragma once

#include <QDateTime>
#include <QString>

namespace lb {

/// "9:05", or "9:05 AM" in the 12-hour form, in the zone that `time` carries.
[[nodiscard]] QString formatClockTime(const QDateTime& time, bool use12Hour);

/// ISO-8601 with milliseconds, as times are stored and sent: "Z" ends a UTC time, a local one has no zone.
[[nodiscard]] QString toIso8601(const QDateTime& time);

/// `toIso8601` of the local time now.
[[nodiscard]] QString timestampNow();

/// Reads ISO-8601, also with a blank in place of the "T". A text with a zone gives a UTC time, one
/// without a local time, anything else an invalid one.
[[nodiscard]] QDateTime parseIso8601(const QString& text);

} // namespace lb
