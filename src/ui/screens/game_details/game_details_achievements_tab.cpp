/*
 * Shows a game's achievements as a grid of badges with one selected. The card owns the source of
 * the progress; readProgress() rebuilds the badges when that reports a change. The directions all
 * change the selection through select(), which keeps it within the list.
 */
#include "ui/screens/game_details/game_details_achievements_tab.h"

#include "i18n/translation.h"
#include "online/achievements/retro_achievements_service.h"
#include "ui/screens/game_details/game_details_card_list.h"

#include <algorithm>

namespace lb {
namespace {

QList<RAEntry> badgeEntries(QList<Achievement> achievements) {
    // Sorts its own copy, as the list was passed by value.
    std::ranges::stable_sort(achievements, {}, &Achievement::displayOrder);
    QList<RAEntry> entries;
    for (const Achievement& achievement : std::as_const(achievements)) {
        const std::optional<QString>& earned = achievement.dateEarned;
        entries.append({
            .picture = RetroAchievementsService::badgeUrl(achievement.badgeName, earned.has_value()),
            .title = achievement.title,
            .subtitle = achievement.description,
            .note = earned ? translate("unlocked") + " " + earned->section(' ', 0, 0) : QString(),
            .tag = QString::number(achievement.points) + " " + translate("points"),
        });
    }
    return entries;
}

} // namespace

GameDetailsAchievementsTab::GameDetailsAchievementsTab(GameDetailsCardList& card)
    : DetailsTab("GameDetailsAchievementsView", card) {}

void GameDetailsAchievementsTab::onShow() {
    connect(&card.achievements(), &ChangeNotifier::changed, this, &GameDetailsAchievementsTab::readProgress);
    readProgress();
}

void GameDetailsAchievementsTab::refresh() {
    card.achievements().refresh();
}

void GameDetailsAchievementsTab::select(int index) {
    // An empty list gives an upper limit of -1, and the outer max then makes it 0. std::clamp
    // would not allow limits that cross.
    selectedIndex = std::max(0, std::min(index, badges.rowCount() - 1));
    emit selectionChanged();
}

void GameDetailsAchievementsTab::moveUp() {
    if (selectedIndex >= columns())
        select(selectedIndex - columns());
}

void GameDetailsAchievementsTab::moveDown() {
    // Compares rows, so a shorter last row can still be reached. With 4 columns and 10 badges,
    // index 7 is in row 1 of 0 to 2; 7 + 4 = 11 is then cut to 9.
    if (selectedIndex / columns() < (badges.rowCount() - 1) / columns())
        select(selectedIndex + columns());
}

void GameDetailsAchievementsTab::moveLeft() {
    // From the first badge this wraps to the last: with 10 badges, 0 becomes 9.
    select((selectedIndex > 0 ? selectedIndex : badges.rowCount()) - 1);
}

void GameDetailsAchievementsTab::moveRight() {
    select(selectedIndex + 1 < badges.rowCount() ? selectedIndex + 1 : 0);
}

void GameDetailsAchievementsTab::readProgress() {
    const GameAchievements& achievements = card.achievements();
    badges.setItems(badgeEntries(achievements.progress().value_or(GameInfoAndUserProgress()).achievements));
    // A refresh keeps the place. A new game starts out empty and at rest, which puts it back.
    if (!achievements.isLoading())
        select(selectedIndex);
}

} // namespace lb
