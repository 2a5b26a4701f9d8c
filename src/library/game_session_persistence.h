#pragma once

#include <QHash>
#include <QString>

namespace lb::GameSessionPersistence {

/// Whether the next scan is to leave the ROMs alone. The preference that says so holds only once.
[[nodiscard]] bool consumeSkipStartupScan();

/// Seconds of play, by ROM path, that the database would not take. They are kept outside the user-data
/// folder, which may be the full or locked one, until the next start stores them. An unreadable entry is
/// left out.
[[nodiscard]] QHash<QString, qint64> unsavedPlayTime();

/// Replaces what `unsavedPlayTime` answers; an empty set removes it. Throws `Error` when it cannot be kept.
void keepUnsavedPlayTime(const QHash<QString, qint64>& seconds);

} // namespace lb::GameSessionPersistence
