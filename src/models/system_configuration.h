#pragma once

#include "models/system_model.h"

namespace lb {

/// One emulator entry of a system definition file.
struct EmulatorDefinition {
    QString name;
    QString uniqueId;
    /// Each operating system's launch data, as the file gives it.
    Row platforms;
    bool defaultCore = false;
    bool defaultStandalone = false;
    bool isRaCompatible = false;

    [[nodiscard]] static EmulatorDefinition fromJson(const Row& json);
};

/// One system definition file.
struct SystemConfiguration {
    SystemModel system;
    /// In the file's order.
    QList<EmulatorDefinition> emulators;
};

} // namespace lb
