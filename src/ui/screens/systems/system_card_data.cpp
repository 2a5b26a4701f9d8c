/*
 * Turns a system or recent game into the plain values that its card draws. Missing texts, icons
 * and colours get fallbacks here, so the view needs none. `MySystems` compares these values to
 * decide whether to update the view, so a change that is not reflected in them does not reach the
 * cards.
 */
#include "ui/screens/systems/system_card_data.h"

#include "base/game_utils.h"
#include "base/image_utils.h"
#include "i18n/translation.h"
#include "models/hex_color.h"
#include "models/system_info.h"
#include "ui/themes/system_art.h"

namespace lb {
namespace {

/// By folder name or by type.
constexpr std::pair<const char*, const char*> kIcons[] = {
    {"all", "apps"},
    {"favorites", "favorite"},
    {"music", "music_note"},
    {"android", "android"},
    {"arcade", "joystick"},
    {"computer", "keyboard"},
    {"handheld", "videogame_asset"},
    {"game engine", "extension"},
    {"fantasy console", "auto_awesome"},
    {"platform", "computer"},
};

// The first entry that matches by folder or type wins: folder "android" with type "platform" gets
// the "android" icon, as its entry comes earlier.
QString iconOf(const SystemInfo& item) {
    for (const auto& [kind, icon] : kIcons)
        if (item.folderName == kind || item.type == kind)
            return icon;
    return "sports_esports";
}

// The short name comes first, then the full one, then a translated placeholder.
QString labelOf(const SystemInfo& item) {
    const QString& name = item.shortName.isEmpty() ? item.name : item.shortName;
    return name.isEmpty() ? translate(item.isRecentGame ? "unknown_game" : "unknown") : name;
}

QString playTimeOf(const GameModel& game) {
    const PlayTimeLabels words{translate("hour"),    translate("hours"),  translate("minute"),
                               translate("minutes"), translate("second"), translate("seconds")};
    return translate("time_played_label", {{"time", GameUtils::formatPlayTime(game.playTime, words)}});
}

QString originOf(const SystemInfo& system) {
    // The date has to begin with the year: "1990-11-21" gives "1990".
    QStringList facts{system.manufacturer, system.launchDate.left(4)};
    // A null QString equals an empty one, so missing facts go and leave no stray separator.
    facts.removeAll(QString());
    return facts.join(" · ");
}

} // namespace

bool SystemCardData::isAnimated() const {
    return ImageUtils::isGif(background);
}

SystemCardData SystemCardData::of(const SystemInfo& item) {
    const SystemArt art = systemArt(item);
    const QColor first = item.color1AsColor().value_or(item.color);
    // Without a valid second colour a darker shade of the first is used. The motif is a checksum
    // of the folder name, so a system keeps it from one run to the next.
    return {
        .folderName = item.folderName,
        .name = item.name,
        .label = labelOf(item).toUpper(),
        .caption = (item.game ? playTimeOf(*item.game) : originOf(item)).toUpper(),
        .icon = iconOf(item),
        .romCount = item.numOfRoms,
        .isRecentGame = item.isRecentGame,
        .color1 = first,
        .color2 = parseHexColor(item.color2).value_or(first.darker()),
        .motif = qChecksum(item.folderName.toUtf8()),
        .hideLogo = item.hideLogo,
        .logo = art.logo,
        .shippedLogo = art.shippedLogo,
        .background = art.background,
        .imageVersion = art.version,
    };
}

} // namespace lb
