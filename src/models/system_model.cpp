/*
 * Converts system definitions and their sync settings between rows and records, and derives the
 * folder name, color and identity that others use. Reading tries several spellings of a key and
 * gives odd scalars defaults, but throws when a list or the sync settings are of another kind.
 * Writing uses keys that the reader knows, so a written system can be read back, except for its
 * image version, which neither side handles.
 */
#include "models/system_model.h"

#include "base/error.h"
#include "models/hex_color.h"

namespace lb {
namespace {

// Used by `colorAsColor` when the stored text is no color.
constexpr QRgb kFallbackColor = 0x2697FF;

// Null takes the caller's default, and any other value must be 1 or exactly "true" to be on. Thus
// "TRUE" and 2 are off even where the default is on, whereas `flagOf` accepts "TRUE".
bool switchOf(const QVariant& value, bool whenNull) {
    return isNull(value) ? whenNull : isOne(value) || textOf(value) == u"true";
}

/// A single template may be written without the list around it.
QStringList templatesOf(const QVariant& value) {
    // Tests for a text first, because `textsOf` gives an empty list for anything that is not a
    // list.
    return value.typeId() == QMetaType::QString ? QStringList{value.toString()} : textsOf(value);
}

// Null becomes an empty map, which `LuxSyncConfig::fromJson` reads as sync on with no folders. The
// check is needed because `toMap` would also turn a value of the wrong kind, such as a number,
// into an empty map.
LuxSyncConfig luxSyncOf(const QVariant& value) {
    if (!isNull(value) && !isMap(value))
        throw Error("\"luxsync\" is not an object");
    return LuxSyncConfig::fromJson(value.toMap());
}

} // namespace

// Sync has to be switched off explicitly: a null or absent "sync" means on, while a value that
// `flagOf` does not accept means off.
LuxSyncConfig LuxSyncConfig::fromJson(const Row& json) {
    return {
        .sync = isNull(json["sync"]) || flagOf(json["sync"]),
        .androidSyncFolder = templatesOf(json["android_sync_folder"]),
        .windowsSyncFolder = templatesOf(json["windows_sync_folder"]),
        .linuxSyncFolder = templatesOf(json["linux_sync_folder"]),
        .macosSyncFolder = templatesOf(json["macos_sync_folder"]),
    };
}

Row LuxSyncConfig::toJson() const {
    return {
        {"sync", sync},
        {"android_sync_folder", androidSyncFolder},
        {"windows_sync_folder", windowsSyncFolder},
        {"linux_sync_folder", linuxSyncFolder},
        {"macos_sync_folder", macosSyncFolder},
    };
}

SystemModel SystemModel::fromJson(const Row& json) {
    // Both helpers take the spellings of one key in order of preference, and the first that is not
    // null wins. With "folder_name" null and "folderName" "snes", the result is "snes".
    const auto value = [&](const auto&... keys) { return firstValue(json, {keys...}); };
    const auto text = [&](const auto&... keys) { return textOf(value(keys...)); };

    SystemModel system{
        .id = text("id"),
        .screenscraperId = intOf(value("screenscraper_id", "screenscraperId")),
        .raId = text("ra_id", "raId"),
        .folderName = text("folder_name", "folderName"),
        .realName = text("real_name", "realName"),
        .shortName = text("short_name", "shortName"),
        .launchDate = text("launch_date", "launchDate"),
        .description = text("description"),
        .manufacturer = text("manufacturer"),
        .type = text("type", "system_type"),
        .iconImage = text("icon_image", "iconImage"),
        .backgroundImage = text("background_image", "backgroundImage"),
        .color1 = text("color1"),
        .color2 = text("color2"),
        .romCount = intOf(value("rom_count", "romCount")).value_or(0),
        .detected = flagOf(value("detected")),
        .isVirtual = flagOf(value("is_virtual", "isVirtual")),
        .baseSystemId = text("base_system_id", "baseSystemId"),
        .recursiveScan = switchOf(value("recursive_scan", "recursiveScan"), true),
        .hideExtension = switchOf(value("hide_extension", "hideExtension"), true),
        .hideParentheses = switchOf(value("hide_parentheses", "hideParentheses"), true),
        .hideBrackets = switchOf(value("hide_brackets", "hideBrackets"), true),
        .customBackgroundPath = text("custom_background_path", "custom_grid_logo", "customBackgroundPath"),
        .customLogoPath = text("custom_logo_path", "customLogoPath"),
        .hideLogo = switchOf(value("hide_logo"), false),
        .preferFileName = switchOf(value("prefer_file_name"), false),
    };
    // Set after the construction because the fallback is the color that the record holds by
    // default.
    system.color = textOf(value("color"), system.color);
    // Stricter than the fields above: a text such as "zip" in place of a list throws. An absent
    // list is empty.
    system.extensions = requireTexts(json, "extensions");
    system.folders = requireTexts(json, "folders");
    system.luxsync = luxSyncOf(value("luxsync"));
    // Needs the folders, so it must follow their reading. `value(0)` gives an empty text when
    // there are none, which leaves the folder name empty instead of failing.
    if (system.folderName.isEmpty())
        system.folderName = system.folders.value(0);
    return system;
}

// The spellings are mixed, but `fromJson` knows each of them; a renamed key has to be added there
// too. Fields passed through `textOrNull` turn an empty text into null, which reads back as empty.
// The others are written even when empty.
Row SystemModel::toJson() const {
    return {
        {"id", textOrNull(id)},
        {"screenscraperId", valueOrNull(screenscraperId)},
        {"raId", textOrNull(raId)},
        {"folderName", folderName},
        {"realName", realName},
        {"shortName", textOrNull(shortName)},
        {"launchDate", textOrNull(launchDate)},
        {"description", textOrNull(description)},
        {"manufacturer", textOrNull(manufacturer)},
        {"type", textOrNull(type)},
        {"iconImage", iconImage},
        {"backgroundImage", textOrNull(backgroundImage)},
        {"color", color},
        {"color1", textOrNull(color1)},
        {"color2", textOrNull(color2)},
        {"romCount", romCount},
        {"detected", detected},
        {"isVirtual", isVirtual},
        {"baseSystemId", textOrNull(baseSystemId)},
        {"recursiveScan", recursiveScan},
        {"hideExtension", hideExtension},
        {"hideParentheses", hideParentheses},
        {"hideBrackets", hideBrackets},
        {"custom_background_path", textOrNull(customBackgroundPath)},
        {"custom_logo_path", textOrNull(customLogoPath)},
        {"hide_logo", hideLogo},
        {"prefer_file_name", preferFileName},
        {"extensions", extensions},
        {"folders", folders},
        {"luxsync", luxsync.toJson()},
    };
}

QString SystemModel::toString() const {
    return describeRecord("SystemModel", {{"id", textOrNull(id)},
                                          {"folderName", folderName},
                                          {"realName", realName},
                                          {"imageVersion", imageVersion},
                                          {"extensions", extensions},
                                          {"folders", folders}});
}

QString SystemModel::primaryFolderName() const {
    // These two keep their own name whatever their icon is called.
    if (folderName == u"all" || folderName == u"all-background")
        return folderName;
    // Icons are named after the system they were drawn for: ".../sega-cd-icon.png".
    const qsizetype slash = iconImage.lastIndexOf('/');
    const qsizetype dash = iconImage.lastIndexOf('-');
    // Takes what lies between the last slash and the last dash, so dashes within a name survive:
    // "a/sega-cd-icon.png" has them at 1 and 9, and the 7 characters from 2 on are "sega-cd". A
    // dash before the slash belongs to a folder, so "my-icons/snes.png" falls back to the folder
    // name.
    return slash >= 0 && dash > slash ? iconImage.sliced(slash + 1, dash - slash - 1) : folderName;
}

QColor SystemModel::colorAsColor() const {
    return parseHexColor(color).value_or(QColor(kFallbackColor));
}

// Compares the folder name and the listed display settings, not the whole record. Of the
// extensions and folders only the number counts, so swapping one entry for another leaves two
// systems equal.
bool SystemModel::operator==(const SystemModel& other) const {
    return folderName == other.folderName && imageVersion == other.imageVersion &&
           customBackgroundPath == other.customBackgroundPath && customLogoPath == other.customLogoPath &&
           hideLogo == other.hideLogo && preferFileName == other.preferFileName &&
           extensions.size() == other.extensions.size() && folders.size() == other.folders.size();
}

// Uses the same fields as `operator==`, since equal systems must have equal hashes. Do not add a
// field here that is not compared there.
size_t qHash(const SystemModel& system, size_t seed) {
    return qHashMulti(seed, system.folderName, system.imageVersion, system.customBackgroundPath,
                      system.customLogoPath, system.hideLogo, system.preferFileName, system.extensions.size(),
                      system.folders.size());
}

} // namespace lb
