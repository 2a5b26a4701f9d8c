#pragma once

#include "base/app_wide.h"
#include "models/retroarch_config_model.h"
#include "platform/operating_system.h"

namespace lb {

/// Reads from "retroarch.cfg" where RetroArch keeps its system files, saves and states.
class RetroArchConfigService : public AppWide<RetroArchConfigService> {
public:
    explicit RetroArchConfigService(OperatingSystem os = hostOs()) : os(os) {}

    /// The file beside the user's RetroArch, else the one in a usual place. The first that could be read
    /// holds for the run; until then the folders are empty. Never throws.
    [[nodiscard]] RetroArchConfig getMergedConfig();

    /// Throws `Error` when the file is missing or cannot be read.
    [[nodiscard]] static RetroArchConfig parseConfig(const QString& path, OperatingSystem os = hostOs());

    /// The folders in which the RetroArch at `executable` may keep its cores, the preferred one first.
    [[nodiscard]] static QStringList coresFolders(const QString& executable, OperatingSystem os = hostOs());

private:
    OperatingSystem os;
    std::optional<RetroArchConfig> cachedConfig;
};

} // namespace lb
