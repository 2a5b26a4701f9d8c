#pragma once

#include "base/app_wide.h"
#include "base/change_notifier.h"
#include "online/theme_packs/lux_assets_theme.h"
#include "online/theme_packs/theme_pack_cache.h"

#include <QCoroTask>
#include <QSet>

#include <stop_token>

namespace lb {

/// The theme packs on offer and the one in force. Nothing here throws.
class LuxAssetsProvider : public ChangeNotifier, public AppWide<LuxAssetsProvider> {
    Q_OBJECT

public:
    ~LuxAssetsProvider() override { lifetime.request_stop(); }

    /// Reads the stored choice at once, and then fetches the list of packs. Later calls do nothing.
    QCoro::Task<> init();
    /// Takes the cache and the stored choice of the user-data folder that is now configured.
    void loadActiveTheme();

    /// Applies the pack even when some of its pictures could not be had. Ignored while one is being applied.
    QCoro::Task<> downloadAndApplyTheme(QString folder, QStringList systems);
    /// The cached files stay.
    void clearTheme();

    [[nodiscard]] const QList<LuxAssetsTheme>& themes() const { return offered; }
    /// Empty for no pack.
    [[nodiscard]] const QString& activeThemeFolder() const { return active.folder; }
    [[nodiscard]] bool hasActiveTheme() const { return !active.folder.isEmpty(); }
    [[nodiscard]] bool isLoading() const { return loading; }
    /// From the moment a pack is chosen, which is before it is known whether anything has to be fetched.
    [[nodiscard]] bool isApplying() const { return applying; }
    [[nodiscard]] bool isDownloading() const { return progress.has_value(); }
    /// From 0 to 1.
    [[nodiscard]] double downloadProgress() const { return progress.value_or(0); }

    /// Both are empty without a pack. Otherwise the file may still be missing.
    [[nodiscard]] QString getLogoForSystemSync(const QString& system) const;
    [[nodiscard]] QString getBackgroundForSystemSync(const QString& system) const;

    /// The web address to show as a pack's preview; empty when it has none.
    [[nodiscard]] QString previewOf(const LuxAssetsTheme& theme);

signals:
    /// Another pack, or none, is in force. Unlike `changed`, it does not follow a download's progress.
    void activeThemeChanged();
    /// Cached files now hold other pictures under the same paths.
    void picturesReplaced();

private:
    void storeActiveTheme(const QString& folder);

    QList<LuxAssetsTheme> offered;
    ThemePackCache active;
    std::optional<double> progress;
    QSet<QString> loggedPreviews;
    bool initialized = false;
    bool loading = false;
    bool applying = false;
    std::stop_source lifetime;
};

} // namespace lb
