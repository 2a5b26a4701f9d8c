/*
 * Maps a pack's folder and the systems' names to files under the cache's root, and looks on the
 * disk each time to see what is there. The paths are put together by `below`, whose empty result
 * for an unusable name passes through every further step.
 */
#include "online/theme_packs/theme_pack_cache.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "models/json.h"
#include "models/row.h"

#include <QDir>

namespace lb {
namespace {

QString below(const QString& folder, const QString& name) {
    // With no pack chosen, the folder is empty, so the inner call gives an empty text and the
    // calls around it do the same.
    return !folder.isEmpty() && isPlainPathComponent(name) ? folder + '/' + name : QString();
}

} // namespace

QString ThemePackCache::logoCachePath(const QString& system) const {
    return below(below(below(root, folder), "logos"), system + ".webp");
}

QString ThemePackCache::backgroundCachePath(const QString& system, const QString& extension) const {
    return below(below(below(root, folder), "backgrounds"), system + '.' + extension);
}

QString ThemePackCache::themeMetadataCachePath() const {
    return below(below(root, folder), "theme.json");
}

QString ThemePackCache::resolveBackgroundPath(const QString& system) const {
    const QString still = backgroundCachePath(system);
    const QString animated = backgroundCachePath(system, "gif");
    // The GIF is taken only when it stands alone. With neither file there, the still picture's
    // path is returned, so callers cannot assume that the file exists.
    return !QFileInfo::exists(still) && QFileInfo::exists(animated) ? animated : still;
}

bool ThemePackCache::hasLogo(const QString& system) const {
    return QFileInfo::exists(logoCachePath(system));
}

bool ThemePackCache::hasBackground(const QString& system) const {
    return QFileInfo::exists(resolveBackgroundPath(system));
}

int ThemePackCache::countMissingThemeAssets(const QStringList& systems) const {
    int missing = 0;
    // Each negation adds 0 or 1: a system with a logo but no background of either kind adds 1.
    for (const QString& system : systems)
        missing += !hasBackground(system) + !hasLogo(system);
    return missing;
}

QString ThemePackCache::readLocalThemeVersion() const {
    // Before a pack's first download this is the normal case, so it is not logged. An empty
    // version never makes the plan empty the cache.
    if (!QFileInfo::exists(themeMetadataCachePath()))
        return {};
    try {
        return textOf(decodeJson(readFile(themeMetadataCachePath())).toMap().value("version"));
    } catch (const std::exception& error) {
        LoggerService::w("Error reading local theme metadata for \"" + folder + "\": " + errorText(error));
        return {};
    }
}

void ThemePackCache::writeLocalThemeMetadata(const QByteArray& json) const {
    if (themeMetadataCachePath().isEmpty())
        return;
    try {
        // Written atomically, so that no half-written version is read later.
        writeFileAtomically(themeMetadataCachePath(), json);
    } catch (const std::exception& error) {
        LoggerService::w("Error writing local theme metadata for \"" + folder + "\": " + errorText(error));
    }
}

// Removes "theme.json" along with the pictures, so the pack has no known version until new
// metadata is written.
void ThemePackCache::clearThemeCache() const {
    // To QDir, an empty path is the working directory.
    if (const QString path = below(root, folder); !path.isEmpty() && !QDir(path).removeRecursively())
        LoggerService::e("Error clearing theme cache: Cannot delete " + path);
}

} // namespace lb
