/*
 * Converts settings between their stored forms and the record: normalizeDock brings the dock to a
 * fixed length, and toJson writes the settings out as one row.
 */
#include "models/config_model.h"

#include <QJsonDocument>

namespace lb {

QStringList ConfigModel::normalizeDock(const QVariant& stored) {
    const bool isText = stored.typeId() == QMetaType::QString;
    // Text that is not valid JSON parses to a null document, so it ends up as an empty list
    // instead of an error.
    QStringList apps =
        textsOf(isText ? QJsonDocument::fromJson(stored.toString().toUtf8()).toVariant() : stored);
    // Holds the length at `kDockSlots`: seven stored apps are cut to the first five, and two are
    // padded with three empty texts.
    apps.resize(kDockSlots);
    return apps;
}

Row ConfigModel::toJson() const {
    Row emulatorsByName;
    for (const auto& [name, emulator] : emulators.asKeyValueRange())
        emulatorsByName.insert(name, emulator.toJson());

    // `loadFailed` is left out, since it describes the last reading and is no setting. A new
    // setting must be added here by hand to be written.
    Row json{
        {"romFolders", romFolders},
        {"detectedSystems", detectedSystems},
        {"emulators", emulatorsByName},
        {"gameViewMode", gameViewMode},
        {"systemViewMode", systemViewMode},
        {"paletteName", paletteName},
        {"showGameInfo", showGameInfo},
        {"isFullscreen", isFullscreen},
        {"bartopExitPoweroff", bartopExitPoweroff},
        {"scanOnStartup", scanOnStartup},
        {"ignoreHiddenFiles", ignoreHiddenFiles},
        {"setupCompleted", setupCompleted},
        {"hideBottomScreen", hideBottomScreen},
        {"videoSound", videoSound},
        {"sfxEnabled", sfxEnabled},
        {"use12HourClock", use12HourClock},
        {"systemSortBy", systemSortBy},
        {"systemSortOrder", systemSortOrder},
        {"appLanguage", appLanguage},
        {"hideRecentCard", hideRecentCard},
        {"activeSyncProvider", activeSyncProvider},
        {"autoUpdateApp", autoUpdateApp},
        {"autoUpdateSystems", autoUpdateSystems},
        {"systemGridColumns", systemGridColumns},
        {"gameGridColumns", gameGridColumns},
        {"gameCarouselCardStyle", gameCarouselCardStyle},
        {"nowPlayingDimDelay", nowPlayingDimDelay},
        {"nowPlayingDimLevel", nowPlayingDimLevel},
        {"fanartDimLevel", fanartDimLevel},
        {"dockApps", dockApps},
        {"dockEnabled", dockEnabled},
        {"dockSlotCount", dockSlotCount},
    };
    // Before the first scan the key is missing altogether, not null.
    if (lastScan.isValid())
        json.insert("lastScan", timeOrNull(lastScan));
    return json;
}

} // namespace lb
