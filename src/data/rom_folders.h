#pragma once

#include "models/system_model.h"
#include "platform/operating_system.h"

#include <QCoroTask>
#include <QStringList>

namespace lb {

/// An immediate sub-folder of a ROM folder that stands for a system.
struct SystemFolder {
    QString systemId;
    /// As spelled on disk.
    QString name;
    QString path;
};

/// What the user's ROM folders hold. Detection and scan both go by it, so they always agree.
struct RomFolders {
    /// In the order of the ROM folders, and by name within each.
    QList<SystemFolder> systemFolders;
    /// Folders whose contents are unknown, as on a detached drive: ROM folders that are missing,
    /// unreadable or wholly empty, and links in them that lead nowhere.
    QStringList unavailable;

    [[nodiscard]] QStringList pathsOf(const QString& systemId) const;
};

/// Whether `path` is `folder` or lies below it. Only the texts are compared; Windows ignores their case.
[[nodiscard]] bool isInFolder(QStringView path, QStringView folder, OperatingSystem os = hostOs());
[[nodiscard]] bool isInAnyFolder(QStringView path, const QStringList& folders);

/// Lists the ROM folders and matches their sub-folders against the catalogue, here on a worker.
[[nodiscard]] RomFolders listRomFolders(const QStringList& romFolders, const QList<SystemModel>& catalogue);

namespace SqliteDatabaseService {

/// Lists the ROM folders on a worker and matches their sub-folders against the catalogue.
/// Throws `Error` only when the catalogue cannot be read.
[[nodiscard]] QCoro::Task<RomFolders> getExistingSubdirectories(QStringList romFolders);

} // namespace SqliteDatabaseService
} // namespace lb
