#pragma once

#include "models/emulator_model.h"
#include "models/row.h"

namespace lb {

/// Every setting of the application. The defaults here hold until the stored row is loaded, and when
/// loading fails; the row's own defaults differ for `appLanguage` and `videoSound`.
struct ConfigModel {
    static constexpr int kDockSlots = 5;

    QStringList romFolders;
    /// Folder names.
    QStringList detectedSystems;
    /// Invalid until the first scan.
    QDateTime lastScan;
    /// By emulator name.
    QMap<QString, EmulatorModel> emulators;
    /// "list", "grid" or "carousel".
    QString gameViewMode = "list";
    /// "grid" or "carousel".
    QString systemViewMode = "grid";
    QString paletteName = "system";
    /// The details card was last left on its game-info tab.
    bool showGameInfo = false;
    bool isFullscreen = true;
    bool bartopExitPoweroff = false;
    bool scanOnStartup = true;
    bool ignoreHiddenFiles = true;
    bool setupCompleted = false;
    bool hideBottomScreen = false;
    bool videoSound = false;
    bool sfxEnabled = true;
    bool use12HourClock = false;
    /// "alphabetical", "year", "manufacturer" or "manufacturer_type".
    QString systemSortBy = "alphabetical";
    /// Anything but "asc" sorts descending.
    QString systemSortOrder = "asc";
    QString appLanguage = "es";
    bool hideRecentCard = false;
    /// In seconds; 0 means never.
    int nowPlayingDimDelay = 3;
    /// In percent.
    int nowPlayingDimLevel = 100;
    /// In percent.
    int fanartDimLevel = 25;
    /// Always `kDockSlots` texts; an empty one is an empty slot.
    QStringList dockApps = QStringList(kDockSlots, QString(""));
    bool dockEnabled = true;
    int dockSlotCount = 3;
    QString activeSyncProvider = "luxsync";
    bool autoUpdateApp = true;
    bool autoUpdateSystems = true;
    /// "S", "M", "L" or "XL".
    QString systemGridColumns = "M";
    QString gameGridColumns = "M";
    /// "fanart" or "box".
    QString gameCarouselCardStyle = "fanart";
    /// The stored settings could not be read. Saving such a record would wipe them, so it is refused.
    bool loadFailed = false;

    /// The dock's slots from a list or its JSON text; anything else gives empty slots.
    [[nodiscard]] static QStringList normalizeDock(const QVariant& stored);

    /// The first ROM folder, or empty.
    [[nodiscard]] QString romFolder() const { return romFolders.value(0); }

    [[nodiscard]] Row toJson() const;

    bool operator==(const ConfigModel&) const = default;
};

} // namespace lb
