#pragma once

#include <QString>

namespace lb {

/// The translated words for a play time written out in full.
struct PlayTimeLabels {
    QString hour;
    QString hours;
    QString minute;
    QString minutes;
    QString second;
    QString seconds;
};

namespace GameUtils {

/// The time in its largest whole unit: "0s", "59m", "24h".
[[nodiscard]] QString formatPlayTime(qint64 seconds);

/// The same in full words: "1 hour", "2 minutes".
[[nodiscard]] QString formatPlayTime(qint64 seconds, const PlayTimeLabels& labels);

/// A scraped description as plain text: common entities decoded, line-break tags made line feeds.
[[nodiscard]] QString cleanupDescription(QString text);

} // namespace GameUtils
} // namespace lb
