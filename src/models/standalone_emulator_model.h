#pragma once

#include "models/row.h"

namespace lb {

/// A standalone emulator of one system, with what the user has stored for it.
struct StandaloneEmulatorModel {
    std::optional<int> id;
    QString name;
    QString uniqueIdentifier;
    bool isDefault = false;
    bool isRaCompatible = false;
    QString emulatorPath;
    /// None when the user has stored nothing for it.
    std::optional<bool> isUserDefault;

    [[nodiscard]] static StandaloneEmulatorModel fromMap(const Row& row);

    [[nodiscard]] bool isConfigured() const { return !emulatorPath.isEmpty(); }

    /// Whether a file lies at the stored path.
    [[nodiscard]] bool isInstalled() const;

    bool operator==(const StandaloneEmulatorModel& other) const {
        return uniqueIdentifier == other.uniqueIdentifier;
    }
};

[[nodiscard]] inline size_t qHash(const StandaloneEmulatorModel& emulator, size_t seed = 0) {
    return qHashMulti(seed, emulator.uniqueIdentifier);
}

} // namespace lb
