/*
 * Builds an emulator record from a database row and checks the disk for its program. A null name
 * or identifier becomes the text "null", a null path stays empty.
 */
#include "models/standalone_emulator_model.h"

#include <QFileInfo>

namespace lb {

StandaloneEmulatorModel StandaloneEmulatorModel::fromMap(const Row& row) {
    // Null is kept apart from 0: null gives none, 0 gives false.
    const QVariant userDefault = row["is_user_default"];
    return {
        .id = intOf(row["id"]),
        .name = textOf(row["name"], "null"),
        .uniqueIdentifier = textOf(row["unique_identifier"], "null"),
        .isDefault = isOne(row["is_default"]),
        .isRaCompatible = isOne(row["is_ra_compatible"]),
        .emulatorPath = textOf(row["emulator_path"]),
        .isUserDefault = isNull(userDefault) ? std::nullopt : std::optional(isOne(userDefault)),
    };
}

bool StandaloneEmulatorModel::isInstalled() const {
    // A folder at the path does not count.
    return isConfigured() && QFileInfo(emulatorPath).isFile();
}

} // namespace lb
