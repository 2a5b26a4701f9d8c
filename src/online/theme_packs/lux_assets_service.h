#pragma once

#include "online/theme_packs/lux_assets_theme.h"
#include "online/theme_packs/theme_pack_cache.h"

#include <QCoroTask>

#include <functional>
#include <stop_token>

namespace lb {

/// What applying a pack has to fetch.
struct ThemeDownloadPlan {
    /// The cached pictures are of another version, and all have to be replaced.
    bool versionChanged = false;
    int assetCount = 0;
    /// The pack's "theme.json" as it came; empty when it could not be had.
    QByteArray remoteMetadata;
};

/// The client of the theme-pack repository. Nothing here throws: failures are logged and give nothing.
namespace LuxAssetsService {

using Progress = std::function<void(int done, int planned)>;

/// Whether the build names a repository. Without one nothing is fetched, and no pack is offered.
[[nodiscard]] bool hasRepository();

/// In the manifest's order, without packs whose folder is not one plain name.
[[nodiscard]] QCoro::Task<QList<LuxAssetsTheme>> fetchThemes();

[[nodiscard]] QCoro::Task<ThemeDownloadPlan> buildThemeDownloadPlan(ThemePackCache pack, QStringList systems);

/// Fetches what the cache lacks, one picture after another, having emptied it if the version changed.
/// A picture that fails is left out. After a stop, `progress` is not called again.
[[nodiscard]] QCoro::Task<> downloadThemeAssets(ThemePackCache pack, QStringList systems,
                                                ThemeDownloadPlan plan, Progress progress,
                                                std::stop_token stop);

} // namespace LuxAssetsService
} // namespace lb
