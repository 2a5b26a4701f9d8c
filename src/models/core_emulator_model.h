#pragma once

#include "models/row.h"

namespace lb {

/// One row of the emulator catalogue: a core or standalone emulator of one system on one operating system.
struct CoreEmulatorModel {
    QString uniqueId;
    int osId = 0;
    QString systemId;
    QString name;
    bool isStandalone = false;
    QString coreFilename;
    bool isDefault = false;
    /// The definition file names it as its default core.
    bool isDefaultCore = false;
    bool isretroAchievementsCompatible = false;
    QString androidPackageName;
    bool isInstalled = false;

    [[nodiscard]] static CoreEmulatorModel fromMap(const Row& row);

    /// A field as the catalogue row holds it; null for any other column.
    [[nodiscard]] QVariant operator[](const QString& column) const;

    bool operator==(const CoreEmulatorModel& other) const {
        return uniqueId == other.uniqueId && osId == other.osId;
    }
};

[[nodiscard]] inline size_t qHash(const CoreEmulatorModel& core, size_t seed = 0) {
    return qHashMulti(seed, core.uniqueId, core.osId);
}

} // namespace lb
