#pragma once

#include <QHashFunctions>
#include <QString>

namespace lb {

/// What tells one game from another: file names alone repeat across folders and systems.
struct GameKey {
    QString fileName;
    QString romPath;

    bool operator==(const GameKey&) const = default;
};

[[nodiscard]] inline size_t qHash(const GameKey& key, size_t seed = 0) {
    return qHashMulti(seed, key.fileName, key.romPath);
}

} // namespace lb
