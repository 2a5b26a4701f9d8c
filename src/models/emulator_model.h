#pragma once

#include "models/row.h"

namespace lb {

/// An emulator executable known to the user's configuration.
struct EmulatorModel {
    QString name;
    /// Empty when none is stored.
    QString path;
    bool detected = false;
    /// When the path was last stored; invalid if never.
    QDateTime lastDetection;
    QMap<QString, QStringList> possiblePaths;
    QString uniqueId;

    /// Leaves out `name`, under which the settings record files the result.
    [[nodiscard]] Row toJson() const;

    bool operator==(const EmulatorModel& other) const { return name == other.name; }
};

} // namespace lb
