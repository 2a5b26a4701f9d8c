#pragma once

#include <QSet>
#include <QString>

namespace lb {

/// Larger games are not hashed, whether they lie as a file or in an archive.
inline constexpr qint64 kLargestHashedRom = 512 << 20;

struct RomHashRequest {
    QString path;
    /// The system's id at the achievements service.
    int consoleId = 0;
    /// Tells the game from the other files of an archive. In lower case, without the dot.
    QSet<QString> extensions;
    /// Whether the MD5 of the whole file will do where the console's own rule gives nothing.
    bool plainHashWillDo = false;
};

/// The hash by which the achievements service knows a game: 32 lower-case hex digits.
/// Runs on a worker and touches no database. Throws `Error`.
[[nodiscard]] QString hashRom(const RomHashRequest& request);

} // namespace lb
