#pragma once

#include "models/retroarch_config_model.h"
#include "platform/operating_system.h"

#include <QStringList>

namespace lb {

/// A folder in which an emulator keeps saves.
struct SaveFolder {
    /// What the cloud calls the folder: the same on every machine, wherever the folder lies there.
    QString label;
    QString path;

    bool operator==(const SaveFolder&) const = default;
};

/// What the templates of a system definition are filled from.
struct SaveEnvironment {
    OperatingSystem os = OperatingSystem::Linux;
    QString home;
    /// Both are `APPDATA` on Windows, and the XDG folders on Linux.
    QString configHome;
    QString dataHome;
    RetroArchConfig retroArch;
    /// The folders of the system's emulator programs, where a portable installation keeps its files.
    QStringList emulatorFolders;
    /// The system's folders of ROMs, which relative templates start from.
    QStringList systemFolders;

    /// With the operating system and the user's folders filled in.
    [[nodiscard]] static SaveEnvironment ofUser(OperatingSystem os);
};

/// The folders that the templates name and whose emulator is there, though it may have saved nothing yet.
/// Folders with one label are alternatives, the likeliest first. Touches the disk; any thread.
[[nodiscard]] QList<SaveFolder> resolveSaveFolders(const QStringList& templates,
                                                   const SaveEnvironment& environment);

} // namespace lb
