/*
 * Keeps the packs on offer and the one in force, and takes a chosen pack through planning,
 * download and storage. The pack in force changes only at the end, in `storeActiveTheme`, so the
 * former one stays on show meanwhile. The destructor requests a stop, which the coroutines look
 * for after their awaits before they go on with the members.
 */
#include "online/theme_packs/lux_assets_provider.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/user_config.h"
#include "online/theme_packs/lux_assets_service.h"

namespace lb {

QCoro::Task<> LuxAssetsProvider::init() {
    // Marks that loading has begun, not that it is done, so a second call returns at once even
    // while the first still waits.
    if (std::exchange(initialized, true))
        co_return;
    const std::stop_token stop = lifetime.get_token();
    // Set before `loadActiveTheme`, whose notification then shows the loading state already.
    loading = true;
    loadActiveTheme();

    const QList<LuxAssetsTheme> fetched = co_await LuxAssetsService::fetchThemes();
    if (stop.stop_requested())
        co_return;
    offered = fetched;
    loading = false;
    notifyListeners();
}

void LuxAssetsProvider::loadActiveTheme() {
    try {
        // Both values are read before the assignment, so if either call throws, the former pack
        // stays.
        active = {ConfigService::getUserDataPath() + "/themes", SqliteService::getActiveTheme()};
    } catch (const std::exception& error) {
        LoggerService::e("Error loading themes: " + errorText(error));
    }
    notifyListeners();
}

QCoro::Task<> LuxAssetsProvider::downloadAndApplyTheme(QString folder, QStringList systems) {
    if (std::exchange(applying, true))
        co_return;
    const std::stop_token stop = lifetime.get_token();
    const ThemePackCache pack{active.root, folder};
    const LuxAssetsService::Progress report = [this](int done, int planned) {
        // `planned` is not 0 here, as nothing is reported without an `assetCount` above 0. 3 of 12
        // gives 0.25.
        progress = static_cast<double>(done) / planned;
        notifyListeners();
    };

    try {
        const ThemeDownloadPlan plan = co_await LuxAssetsService::buildThemeDownloadPlan(pack, systems);
        if (plan.assetCount > 0 && !stop.stop_requested()) {
            report(0, plan.assetCount);
            co_await LuxAssetsService::downloadThemeAssets(pack, systems, plan, report, stop);
        }
        if (stop.stop_requested())
            co_return;
        if (plan.versionChanged)
            emit picturesReplaced();
        // Written after the pictures. Clearing an outdated cache removes the old "theme.json" too,
        // so a download cut short leaves no version behind, and the next one only fills the gaps.
        if (!plan.remoteMetadata.isEmpty())
            pack.writeLocalThemeMetadata(plan.remoteMetadata);
        storeActiveTheme(folder);
    } catch (const std::exception& error) {
        LoggerService::e("Error downloading theme: " + errorText(error));
    }
    applying = false;
    progress.reset();
    notifyListeners();
}

void LuxAssetsProvider::clearTheme() {
    try {
        storeActiveTheme("");
    } catch (const std::exception& error) {
        LoggerService::e("Error clearing theme: " + errorText(error));
    }
    notifyListeners();
}

// The database comes first: if it throws, `active` is unchanged and no signal goes out.
void LuxAssetsProvider::storeActiveTheme(const QString& folder) {
    SqliteService::updateActiveTheme(folder);
    active.folder = folder;
    emit activeThemeChanged();
}

QString LuxAssetsProvider::getLogoForSystemSync(const QString& system) const {
    return active.logoCachePath(system);
}

QString LuxAssetsProvider::getBackgroundForSystemSync(const QString& system) const {
    return hasActiveTheme() ? active.resolveBackgroundPath(system) : QString();
}

QString LuxAssetsProvider::previewOf(const LuxAssetsTheme& theme) {
    const QString resolved = LuxAssetsTheme::normalizePreviewUrl(theme.previewUrl);
    const QString line = "Theme preview URL normalized for \"" + theme.folder + "\": original=\"" +
                         theme.previewUrl + "\" resolved=\"" + resolved + '"';
    // Views may ask for the same preview again and again, and the set keeps each line to one log
    // entry.
    if (resolved != theme.previewUrl && !loggedPreviews.contains(line)) {
        loggedPreviews.insert(line);
        LoggerService::i(line);
    }
    // A manifest has no business naming a file of this machine.
    return resolved.startsWith("https://") || resolved.startsWith("http://") ? resolved : QString();
}

} // namespace lb
