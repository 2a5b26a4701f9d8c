#pragma once

#include "models/core_emulator_model.h"
#include "models/system_model.h"

#include <QObject>

namespace lb {

/// A way to run a system's games: RetroArch with all its cores, or one standalone emulator.
struct EmulatorListItem {
    Q_GADGET
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString path MEMBER path)
    Q_PROPERTY(bool isRetroArch READ isRetroArch)
    Q_PROPERTY(bool isDefault MEMBER isDefault)
    Q_PROPERTY(bool hasAchievements MEMBER hasAchievements)
    Q_PROPERTY(QString coreName MEMBER coreName)

public:
    [[nodiscard]] bool isRetroArch() const { return !cores.isEmpty(); }
    [[nodiscard]] bool isConfigured() const { return !path.isEmpty(); }

    QString name;
    /// The stored executable, else the one that a launch would find by itself; empty without either.
    QString path;
    bool isDefault = false;
    /// For RetroArch, whether its default core has them.
    bool hasAchievements = false;
    /// Of a standalone emulator.
    QString uniqueId;
    /// RetroArch's default core, shortened; empty when it has none.
    QString coreName;
    QList<CoreEmulatorModel> cores;
};

/// RetroArch, if the system has cores, and then the standalone emulators by name. Throws `Error`.
[[nodiscard]] QList<EmulatorListItem> listEmulators(const SystemModel& system);

/// Without the words that only say which RetroArch the core is for.
[[nodiscard]] QString shortCoreName(QString name);

} // namespace lb
