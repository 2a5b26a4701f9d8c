/*
 * Holds the table of tabs for a game's details and picks those that fit its system. Each entry
 * pairs a test of the system with a function that creates the tab, so a new tab needs just one
 * more row.
 */
#include "ui/screens/game_details/detail_tabs.h"

#include "models/system_model.h"
#include "online/achievements/game_achievements.h"
#include "ui/screens/game_details/game_details_achievements_tab.h"
#include "ui/screens/game_details/game_details_game_info_tab.h"
#include "ui/screens/game_details/game_details_settings_tab.h"

namespace lb {
namespace {

bool always(const SystemModel&) {
    return true;
}

bool holdsRoms(const SystemModel& system) {
    return system.folderName != "android";
}

// Gives the tab classes' constructors the one function type that the table stores.
template <class Tab>
DetailsTab* create(GameDetailsCardList& card) {
    return new Tab(card);
}

DetailsTab* createGeneralTab(GameDetailsCardList& card) {
    return new DetailsTab("GameDetailsGeneralTab", card);
}

// The order of the rows is the order on screen.
constexpr DetailTabEntry kTabs[] = {
    {DetailTab::general, "general", "gamepad-bulk.png", always, createGeneralTab},
    {DetailTab::gameInfo, "game_info", "image-bulk.png", always, create<GameDetailsGameInfoTab>},
    {DetailTab::achievements, "achievements", "trophy-bulk.png", hasRetroAchievements,
     create<GameDetailsAchievementsTab>},
    {DetailTab::settings, "settings", "gear-bulk.png", holdsRoms, create<GameDetailsSettingsTab>},
};

} // namespace

QList<const DetailTabEntry*> detailTabsFor(const SystemModel& system) {
    QList<const DetailTabEntry*> tabs;
    // Taken by reference, because the list keeps the address: it must point into the table, which
    // outlives the list, and not at a copy.
    for (const DetailTabEntry& entry : kTabs)
        if (entry.isOffered(system))
            tabs << &entry;
    return tabs;
}

bool hasScreenScraper(const SystemModel& system) {
    // A missing id and an id of 0 both mean no.
    return system.screenscraperId.value_or(0) != 0;
}

} // namespace lb
