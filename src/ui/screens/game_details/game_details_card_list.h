#pragma once

#include "models/game_model.h"
#include "models/system_model.h"
#include "online/achievements/game_achievements.h"
#include "ui/screens/game_details/detail_tabs.h"
#include "ui/screens/game_details/details_tab.h"
#include "ui/screens/game_details/sync_indicator.h"

#include <QCoroTask>

namespace lb {

class SystemGamesList;

/// The paths of those of a game's pictures that exist.
struct CardArt {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(QString fanart MEMBER fanart CONSTANT)
    Q_PROPERTY(QString wheel MEMBER wheel CONSTANT)
    Q_PROPERTY(QString screenshot MEMBER screenshot CONSTANT)

public:
    QString fanart;
    QString wheel;
    QString screenshot;
};

/// A scrape of the shown game, as the game-info tab reports it.
struct CardScrape {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool isRunning MEMBER isRunning CONSTANT)
    Q_PROPERTY(double progress MEMBER progress CONSTANT)
    Q_PROPERTY(QString status MEMBER status CONSTANT)

public:
    bool isRunning = false;
    /// From 0 to 1.
    double progress = 0;
    /// Already translated.
    QString status;
};

/// How many of the shown game's achievements the user has.
struct CardAchievements {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool isOffered MEMBER isOffered CONSTANT)
    Q_PROPERTY(bool isLoading MEMBER isLoading CONSTANT)
    Q_PROPERTY(int awarded MEMBER awarded CONSTANT)
    Q_PROPERTY(int total MEMBER total CONSTANT)

public:
    bool isOffered = false;
    bool isLoading = false;
    int awarded = 0;
    int total = 0;
};

/// The card of the selected game, beside the title list: its art, a strip of tabs, one tab, and the footer.
///
/// It takes no input of its own; the list page passes the pad's presses on, mostly to `content`. While the
/// selection moves fast it touches neither the database nor a file.
class GameDetailsCardList : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")

    /// Each has a `name` and an `icon`.
    Q_PROPERTY(QVariantList tabs READ tabCells NOTIFY systemChanged)
    Q_PROPERTY(int tabIndex READ tabIndex NOTIFY tabChanged)
    Q_PROPERTY(lb::DetailsTab* content MEMBER shownTab NOTIFY tabChanged)
    Q_PROPERTY(QString systemName READ systemName NOTIFY systemChanged)
    Q_PROPERTY(QColor systemColor READ systemColor NOTIFY systemChanged)

    Q_PROPERTY(QString title READ title NOTIFY gameChanged)
    /// Empty unless the title is a scraped one.
    Q_PROPERTY(QString fileName READ fileName NOTIFY gameChanged)
    Q_PROPERTY(double rating READ rating NOTIFY gameChanged)
    Q_PROPERTY(bool isFavorite READ isFavorite NOTIFY gameChanged)
    Q_PROPERTY(bool wasPlayed READ wasPlayed NOTIFY gameChanged)
    Q_PROPERTY(QString playTime READ playTime NOTIFY gameChanged)
    Q_PROPERTY(bool hasDescription READ hasDescription NOTIFY gameChanged)

    Q_PROPERTY(lb::CardArt art READ shownArt NOTIFY artChanged)
    Q_PROPERTY(lb::CardAchievements achievements READ achievementCounts NOTIFY achievementsChanged)
    Q_PROPERTY(lb::SyncIndicator syncIndicator READ syncIndicator NOTIFY syncChanged)
    Q_PROPERTY(bool canScrape READ canScrape NOTIFY systemChanged)
    Q_PROPERTY(lb::CardScrape scrape READ scrape NOTIFY scrapeChanged)

public:
    /// Follows the page's selection, of which there must be one.
    explicit GameDetailsCardList(SystemGamesList& list);

    [[nodiscard]] SystemGamesList& list() const { return page; }
    [[nodiscard]] const GameModel& game() const { return shownGame; }
    /// The game's own system.
    [[nodiscard]] const SystemModel& system() const { return effectiveSystem; }
    /// The folder of the system that the game's row belongs to, also when that system is not detected.
    [[nodiscard]] QString storedFolder() const;
    [[nodiscard]] GameAchievements& achievements() { return gameAchievements; }
    /// As it is stored; empty when the game has none.
    [[nodiscard]] QString description() const;
    [[nodiscard]] bool hasDescription() const { return !description().isEmpty(); }
    /// The shown game's, whoever started it.
    [[nodiscard]] CardScrape scrape() const;

    /// Shows a change to the game that has been stored, and tells the page.
    void gameWasStored(const GameModel& changed);

    [[nodiscard]] DetailTab currentTab() const { return tab; }
    /// Never null while the card is shown.
    [[nodiscard]] DetailsTab* content() const { return shownTab; }
    /// Does nothing for a tab that the game's system lacks.
    void setTab(DetailTab wanted);
    /// To the next or the previous tab, around the ends.
    void stepTab(bool forward);

    Q_INVOKABLE void tapTab(int index);
    Q_INVOKABLE void tapAchievements();
    Q_INVOKABLE void tapPlay();
    Q_INVOKABLE void tapFavorite();
    /// Completes a game that has no description, and replaces the media of one that has.
    Q_INVOKABLE void tapScrape();

signals:
    /// Another game is shown, and not just a newer record of the same one.
    void selectionMoved();
    void gameChanged();
    void systemChanged();
    void tabChanged();
    void achievementsChanged();
    void artChanged();
    void syncChanged();
    void scrapeChanged();

private:
    void onShow() override;
    void followSelection();
    void followSystem();
    void showTab(DetailTab wanted);
    void settle();
    void verifyCloudSyncStatus();
    /// The label of two versions has been seen once the card showed it.
    void noteShownVersions();
    void findArt();
    QCoro::Task<> startSingleGameScrape(bool forceOverwrite);

    [[nodiscard]] int indexOf(DetailTab wanted) const;
    [[nodiscard]] int tabIndex() const { return indexOf(tab); }
    [[nodiscard]] QVariantList tabCells() const;
    [[nodiscard]] QString systemName() const;
    [[nodiscard]] QColor systemColor() const;
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString fileName() const {
        return shownGame.nameIsScrapedTitle ? shownGame.romname : QString();
    }
    [[nodiscard]] double rating() const { return shownGame.rating; }
    [[nodiscard]] bool isFavorite() const { return shownGame.isFavorite; }
    [[nodiscard]] bool wasPlayed() const { return shownGame.playTime > 0; }
    [[nodiscard]] QString playTime() const;
    [[nodiscard]] bool canScrape() const { return hasScreenScraper(effectiveSystem); }
    [[nodiscard]] CardArt shownArt() const { return art; }
    [[nodiscard]] CardAchievements achievementCounts() const;
    [[nodiscard]] SyncIndicator syncIndicator() const;
    void show(const GameModel& game);
    /// English first, as stored: the lists read their games without descriptions.
    [[nodiscard]] const QString& ownDescription() const;

    SystemGamesList& page;
    SystemModel effectiveSystem;
    GameModel shownGame;
    /// Of `shownGame`, once asked for.
    mutable std::optional<QString> shownDescription;
    GameAchievements gameAchievements;
    /// The card runs one scrape at a time, whichever game it shows by now.
    bool isScrapeUnderWay = false;
    bool isMovingFast = false;

    QList<const DetailTabEntry*> tabs;
    DetailTab tab = DetailTab::general;
    DetailsTab* shownTab = nullptr;

    CardArt art;
};

} // namespace lb
