/*
 * Keeps a copy of the selected game and its system, and turns changes on the list page into
 * signals for the card. followSelection copies the game, swaps system and tabs where needed, and
 * leaves the slow lookups in settle() until the selection no longer moves fast. Edits made by the
 * tabs come back through gameWasStored, which refreshes both the card and the page. The fields
 * tabs, tab and shownTab belong together: followSystem replaces the list, and showTab then picks
 * an entry from it.
 */
#include "ui/screens/game_details/game_details_card_list.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/game_utils.h"
#include "base/logger_service.h"
#include "base/wrap_index.h"
#include "data/game_lists.h"
#include "data/game_rows.h"
#include "i18n/translation.h"
#include "library/sqlite_config_provider.h"
#include "online/cloud/sync_manager.h"
#include "ui/screens/game_list/system_games_list.h"
#include "ui/themes/theme.h"
#include "ui/widgets/image_cache.h"

namespace lb {

GameDetailsCardList::GameDetailsCardList(SystemGamesList& list)
    : Screen("GameDetailsCardView"), page(list), shownGame(*list.games()->selectedGame()) {}

void GameDetailsCardList::onShow() {
    connect(page.games(), &GameListModel::selectionChanged, this, &GameDetailsCardList::followSelection);
    connect(page.games(), &GameListModel::scrapesChanged, this, &GameDetailsCardList::scrapeChanged);
    // The last step of a fast run skipped settle() and may have left the wheel and the screenshot
    // empty. This call finds the same game, so it counts as not moved, and makes up for the
    // lookups once the pace is no longer fast.
    connect(page.pace(), &SelectionPace::rested, this, [this] {
        if (isMovingFast)
            followSelection();
    });
    connect(this, &GameDetailsCardList::selectionMoved, this, &GameDetailsCardList::scrapeChanged);
    connect(this, &GameDetailsCardList::gameChanged, this, &GameDetailsCardList::syncChanged);
    connect(&SyncManager::instance(), &ChangeNotifier::changed, this, &GameDetailsCardList::syncChanged);
    connect(&Theme::instance(), &Theme::colorsChanged, this, &GameDetailsCardList::syncChanged);
    // A new game, the sync manager and the theme all end in syncChanged, so this one connection
    // checks the label after each of them.
    connect(this, &GameDetailsCardList::syncChanged, this, &GameDetailsCardList::noteShownVersions);
    connect(&gameAchievements, &ChangeNotifier::changed, this, &GameDetailsCardList::achievementsChanged);
    connect(&gameAchievements, &GameAchievements::badgeOutdated, this,
            [](const QUrl& badge) { ImageCache::instance().evict(badge.toString()); });

    // Has to come first: effectiveSystem is empty until then, and the first tab is created here
    // because shownTab is still null. Opening emits no syncChanged, hence the direct call of
    // noteShownVersions at the end.
    followSystem();
    gameAchievements.setGame(shownGame, effectiveSystem, isMovingFast);
    settle();
    noteShownVersions();
}

void GameDetailsCardList::followSelection() {
    const GameModel* selected = page.games()->selectedGame();
    if (!isShown() || !selected)
        return;
    // Must be compared before show() overwrites shownGame.
    const bool moved = *selected != shownGame;
    show(*selected);
    isMovingFast = page.pace()->isFast();

    if (moved) {
        followSystem();
        // The fan art stays behind a fast run, which would otherwise begin and end with a flash.
        if (isMovingFast && (!art.wheel.isEmpty() || !art.screenshot.isEmpty())) {
            // Later steps of the same run find both pictures empty already, and emit nothing.
            art = {.fanart = art.fanart};
            emit artChanged();
        }
        emit selectionMoved();
    }
    gameAchievements.setGame(shownGame, effectiveSystem, isMovingFast);
    // Runs before gameChanged, so that listeners read the cloud-sync flag as the database has it.
    if (!isMovingFast)
        settle();
    emit gameChanged();
}

// A slow operation can end after the selection has moved on. The card then keeps the game it
// shows, and only the page takes over the change.
void GameDetailsCardList::gameWasStored(const GameModel& changed) {
    if (changed == shownGame) {
        show(changed);
        emit gameChanged();
    }
    page.handleGameUpdated(changed.key());
}

void GameDetailsCardList::followSystem() {
    const SystemModel& own = page.games()->systemOf(shownGame);
    // Moving between games of one system keeps the open tab object and its state.
    if (shownTab && own.folderName == effectiveSystem.folderName)
        return;

    effectiveSystem = own;
    tabs = detailTabsFor(effectiveSystem);
    emit systemChanged();
    // A tab that the new system lacks gives way to the general one, which therefore has to be in
    // the list. A tab that stays may still have another position, say 2 instead of 3, so
    // tabChanged is emitted for its index.
    if (!shownTab || tabIndex() < 0)
        showTab(DetailTab::general);
    else
        emit tabChanged();
}

void GameDetailsCardList::settle() {
    verifyCloudSyncStatus();
    findArt();
}

void GameDetailsCardList::verifyCloudSyncStatus() {
    // On failure the flag keeps the value that came with the list's record.
    try {
        shownGame.cloudSyncEnabled = SqliteService::isRomCloudSyncEnabled(storedFolder(), shownGame.romname);
    } catch (const std::exception& error) {
        LoggerService::e("Cloud sync status verification failed: " + errorText(error));
    }
}

QString GameDetailsCardList::storedFolder() const {
    return shownGame.systemFolderName.isEmpty() ? page.system().folderName : shownGame.systemFolderName;
}

void GameDetailsCardList::findArt() {
    const GameMedia& media = page.games()->media();
    art = {.fanart = media.image(shownGame, MediaType::kFanarts),
           .wheel = media.image(shownGame, MediaType::kWheels),
           .screenshot = media.image(shownGame, MediaType::kScreenshots)};
    emit artChanged();
}

// Gives -1 for a tab that is not offered, which setTab and followSystem test for.
int GameDetailsCardList::indexOf(DetailTab wanted) const {
    const auto found = std::ranges::find(tabs, wanted, &DetailTabEntry::tab);
    return found == tabs.end() ? -1 : static_cast<int>(found - tabs.begin());
}

void GameDetailsCardList::setTab(DetailTab wanted) {
    if (isShown() && wanted != tab && indexOf(wanted) >= 0)
        showTab(wanted);
}

void GameDetailsCardList::stepTab(bool forward) {
    // With five tabs, a step forward from 4 gives 5 and wraps to 0, and a step back from 0 gives
    // -1 and wraps to 4.
    setTab(tabs.at(wrapIndex(tabIndex() + (forward ? 1 : -1), tabs.size()))->tab);
}

void GameDetailsCardList::showTab(DetailTab wanted) {
    // Set first, because tabIndex() below looks up the position of this field. The wanted tab must
    // be in the list.
    tab = wanted;
    dropChild(shownTab);
    shownTab = adoptChild(tabs.at(tabIndex())->create(*this));
    emit tabChanged();

    // The page keeps a preview video loaded only while this is set.
    SqliteConfigProvider& config = SqliteConfigProvider::instance();
    // The setting is written only when it differs, so stepping between two other tabs stores
    // nothing.
    if (const bool wantsPreview = tab == DetailTab::gameInfo; config.config().showGameInfo != wantsPreview)
        config.updateShowGameInfo(wantsPreview);
}

void GameDetailsCardList::tapTab(int index) {
    SfxService::instance().playNavSound();
    setTab(tabs.at(index)->tab);
}

void GameDetailsCardList::tapAchievements() {
    SfxService::instance().playNavSound();
    setTab(DetailTab::achievements);
}

void GameDetailsCardList::tapPlay() {
    SfxService::instance().playEnterSound();
    page.playSelected();
}

void GameDetailsCardList::tapFavorite() {
    SfxService::instance().playNavSound();
    page.storeOppositeFavorite();
}

QVariantList GameDetailsCardList::tabCells() const {
    QVariantList cells;
    for (const DetailTabEntry* entry : tabs)
        cells << QVariantMap{{"name", entry->name}, {"icon", entry->icon}};
    return cells;
}

QString GameDetailsCardList::description() const {
    const std::optional<QString> localized = page.selectionWork().localizedDescription();
    const QString& text = localized ? *localized : ownDescription();
    // The translated placeholder counts as no description, which makes hasDescription() false for
    // it too.
    return text.trimmed().isEmpty() || text == translate("no_description") ? QString() : text;
}

// Both change together; otherwise ownDescription() would go on giving the text of the game before.
void GameDetailsCardList::show(const GameModel& game) {
    shownGame = game;
    shownDescription.reset();
}

// Looks in the cache, then in the game's own record, and last in the database. The result is kept
// even when it is empty, so repeated reads of the properties cost one query at most until show()
// runs again.
const QString& GameDetailsCardList::ownDescription() const {
    if (shownDescription)
        return *shownDescription;
    if (!shownGame.descriptions.entries.isEmpty())
        return shownDescription.emplace(shownGame.getDescriptionForLanguage());
    try {
        const auto stored = SqliteService::getSingleGame(page.games()->systemOf(shownGame).id,
                                                         shownGame.romname, shownGame.romPath);
        return shownDescription.emplace(stored ? stored->getDescriptionForLanguage(QStringLiteral("en"))
                                               : QString());
    } catch (const std::exception& error) {
        LoggerService::e("Description loading failed: " + errorText(error));
        // Stores an empty text, so a failed query is not repeated at each read.
        return shownDescription.emplace();
    }
}

QString GameDetailsCardList::title() const {
    return titleOf(shownGame);
}

QString GameDetailsCardList::systemName() const {
    return shortNameOf(effectiveSystem);
}

QColor GameDetailsCardList::systemColor() const {
    const QColor first(effectiveSystem.color1);
    // A colour text that QColor cannot parse gives an invalid colour, and the system's other
    // colour is used.
    return first.isValid() ? first : effectiveSystem.colorAsColor();
}

QString GameDetailsCardList::playTime() const {
    return GameUtils::formatPlayTime(shownGame.playTime);
}

CardAchievements GameDetailsCardList::achievementCounts() const {
    // Until there is progress, both counts are 0.
    const auto progress = gameAchievements.progress().value_or(GameInfoAndUserProgress());
    return {hasRetroAchievements(effectiveSystem), gameAchievements.isLoading(), progress.numAwardedToUser,
            progress.numAchievements};
}

void GameDetailsCardList::noteShownVersions() {
    // The signal also arrives while the card is not shown, and then the user has seen nothing.
    if (ISyncProvider* provider = SyncManager::instance().active();
        provider && isShown() && syncIndicator().labelKey == kTwoVersionsLabel)
        provider->markOtherVersionSeen(effectiveSystem.folderName, shownGame.romname);
}

SyncIndicator GameDetailsCardList::syncIndicator() const {
    return syncIndicatorFor(shownGame, effectiveSystem, SyncManager::instance().active());
}

} // namespace lb
