/*
 * Turns a catalogue row into a model and gives its fields back under their column names.
 */
#include "models/core_emulator_model.h"

namespace lb {
namespace {

/// The query computes this flag, so it is a number or a boolean; a text is not it.
bool installedFlagOf(const QVariant& value) {
    // A boolean counts as it is and an integer only when it is exactly 1; 2 or the text "1" gives
    // false.
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    const bool isInteger = value.typeId() == QMetaType::LongLong || value.typeId() == QMetaType::Int;
    return isInteger && value.toLongLong() == 1;
}

} // namespace

CoreEmulatorModel CoreEmulatorModel::fromMap(const Row& row) {
    // The identifying texts fall back to the word "null", whereas `coreFilename` and
    // `androidPackageName` have no such fallback.
    return {
        .uniqueId = textOf(row["unique_identifier"], "null"),
        .osId = intOf(row["os_id"]).value_or(0),
        .systemId = textOf(row["system_id"], "null"),
        .name = textOf(row["name"], "null"),
        .isStandalone = isOne(row["is_standalone"]),
        .coreFilename = textOf(row["core_filename"]),
        .isDefault = isOne(row["is_default"]),
        .isDefaultCore = isOne(row["is_default_core"]),
        .isretroAchievementsCompatible = isOne(row["is_ra_compatible"]),
        .androidPackageName = textOf(row["android_package_name"]),
        .isInstalled = installedFlagOf(row["is_installed"]),
    };
}

QVariant CoreEmulatorModel::operator[](const QString& column) const {
    // The whole row is built anew for each lookup, so read a field directly in hot loops. Flags
    // come back as 0 or 1, except `is_installed`, which stays a boolean.
    const Row row{
        {"unique_identifier", uniqueId},
        {"uniqueId", uniqueId},
        {"os_id", osId},
        {"system_id", systemId},
        {"name", name},
        {"core_filename", textOrNull(coreFilename)},
        {"android_package_name", textOrNull(androidPackageName)},
        {"is_standalone", int{isStandalone}},
        {"is_default", int{isDefault}},
        {"is_default_core", int{isDefaultCore}},
        {"is_ra_compatible", int{isretroAchievementsCompatible}},
        {"is_installed", isInstalled},
    };
    // The row is const, so an unknown column yields a null value and inserts nothing.
    return row[column];
}

} // namespace lb
