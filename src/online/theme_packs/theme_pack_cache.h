#pragma once

#include <QStringList>

namespace lb {

/// The downloaded files of one theme pack. Safe on any thread; nothing here throws.
///
/// Pack and system names come from outside. With one that is not a plain path component, every path is
/// empty and nothing is written or deleted.
struct ThemePackCache {
    /// The "themes" folder of the user data.
    QString root;
    QString folder;

    /// These three are given whether or not the file exists.
    [[nodiscard]] QString logoCachePath(const QString& system) const;
    [[nodiscard]] QString backgroundCachePath(const QString& system, const QString& extension = "webp") const;
    [[nodiscard]] QString themeMetadataCachePath() const;

    /// The GIF when that is the only background there is, otherwise the WebP's path.
    [[nodiscard]] QString resolveBackgroundPath(const QString& system) const;

    [[nodiscard]] bool hasLogo(const QString& system) const;
    [[nodiscard]] bool hasBackground(const QString& system) const;
    [[nodiscard]] int countMissingThemeAssets(const QStringList& systems) const;

    /// Empty when none can be read.
    [[nodiscard]] QString readLocalThemeVersion() const;
    void writeLocalThemeMetadata(const QByteArray& json) const;

    /// Deletes the pack's folder with all that it holds.
    void clearThemeCache() const;
};

} // namespace lb
