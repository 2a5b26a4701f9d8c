#pragma once

#include "models/row.h"

#include <QColor>

namespace lb {

/// Whether a system's saves take part in cloud sync, and the templates of the folders that hold them.
struct LuxSyncConfig {
    bool sync = true;
    QStringList androidSyncFolder;
    QStringList windowsSyncFolder;
    QStringList linuxSyncFolder;
    QStringList macosSyncFolder;

    [[nodiscard]] static LuxSyncConfig fromJson(const Row& json);
    [[nodiscard]] Row toJson() const;

    bool operator==(const LuxSyncConfig&) const = default;
};

/// One game system. A text that the source does not give is empty.
struct SystemModel {
    QString id;
    std::optional<int> screenscraperId;
    QString raId;
    /// The name of its ROM sub-folder, and the key by which everything finds the system.
    QString folderName;
    QString realName;
    QString shortName;
    QString launchDate;
    QString description;
    QString manufacturer;
    QString type;
    QString iconImage;
    QString backgroundImage;
    QString color = QStringLiteral("#2697FF");
    QString color1;
    QString color2;
    int romCount = 0;
    bool detected = false;
    bool isVirtual = false;
    QString baseSystemId;
    bool recursiveScan = true;
    bool hideExtension = true;
    bool hideParentheses = true;
    bool hideBrackets = true;
    QString customBackgroundPath;
    QString customLogoPath;
    bool hideLogo = false;
    bool preferFileName = false;
    /// Without the dot.
    QStringList extensions;
    /// Other folder names that stand for this system.
    QStringList folders;
    LuxSyncConfig luxsync;
    /// Raised when the system's pictures change, so that cached ones are reloaded. Never stored.
    int imageVersion = 0;

    /// Reads a database row (snake_case keys) or a map made from a definition (camelCase keys).
    /// Throws `Error` when `folders` or `extensions` is no list, or `luxsync` no object.
    [[nodiscard]] static SystemModel fromJson(const Row& json);
    [[nodiscard]] Row toJson() const;
    [[nodiscard]] QString toString() const;

    /// The name under which the system's own images are looked up.
    [[nodiscard]] QString primaryFolderName() const;
    [[nodiscard]] QColor colorAsColor() const;

    /// The same system with the same pictures. Names, counts and most switches take no part.
    bool operator==(const SystemModel& other) const;
};

[[nodiscard]] size_t qHash(const SystemModel& system, size_t seed = 0);

} // namespace lb
