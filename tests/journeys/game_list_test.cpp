#include "support/journey/game_list_journey.h"

#include "data/game_rows.h"
#include "data/sqlite_database_provider.h"
#include "data/system_catalogue.h"
#include "data/system_settings.h"
#include "i18n/translation.h"
#include "input/gamepad_navigation_manager.h"
#include "library/sqlite_config_provider.h"
#include "support/held_workers.h"
#include "ui/screens/game_details/game_details_card_list.h"
#include "ui/themes/system_background_provider.h"
#include "ui/widgets/image_cache.h"
#include "ui/widgets/kept_layer.h"

#include <QQuickWindow>
#include <QTest>
#include <QThreadPool>

namespace lb::test {
namespace {

class GameList : public GameListJourney {
protected:
    /// The bar is on the row with that title, within the list.
    [[nodiscard]] bool highlightOn(const QString& title) const {
        const QQuickItem* list = journey.item("titleList");
        const QQuickItem* bar = journey.item("titleHighlight");
        if (!list || !bar || bar->y() < 0 || bar->y() + bar->height() > list->height())
            return false;
        const QQuickItem* rows = list->childAt(list->width() / 2, list->height() / 2)->childItems().first();
        const QQuickItem* row = rows->childAt(20, bar->mapToItem(rows, {0, bar->height() / 2}).y());
        return row && row->property("title") == title && std::abs(row->mapToItem(bar, {}).y()) < 1;
    }

    /// The bar has come to rest on the row with that title.
    void waitForHighlightOn(const QString& title) {
        journey.waitFor([&] { return highlightOn(title); });
    }

    /// The items under `top`, itself included, that are `wanted`.
    [[nodiscard]] static QList<QQuickItem*> itemsWhere(QQuickItem* top,
                                                       const std::function<bool(const QQuickItem*)>& wanted) {
        QList<QQuickItem*> found;
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            if (wanted(item))
                found.append(item);
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(top);
        return found;
    }

    /// The start's rehearsal of the lists.
    [[nodiscard]] QQuickItem* rehearsal() {
        const QList<QQuickItem*> found =
            itemsWhere(journey.window().contentItem(), [](const QQuickItem* item) {
                return QString(item->metaObject()->className()).startsWith("Rehearsal");
            });
        return found.size() == 1 ? found.front() : nullptr;
    }

    /// Whether the rehearsal is over: its steps are, and the screen has come to rest.
    [[nodiscard]] bool rehearsed(const QQuickItem& rehearsal) {
        return rehearsal.property("steps").toList().isEmpty() &&
               journey.framesWithin(300ms).synchronized == 0;
    }

    /// Calls `look` with `page`'s route at each frame that shows it, for as long as `watching` lasts. The UI
    /// thread waits while the scene is handed over, so the items hold what the frame draws.
    void lookAtFramesShowingThePage(const QObject& watching, std::function<void(QQuickItem& route)> look) {
        const QQuickItem& routes = journey.waitForItem("routeStack");
        QObject::connect(
            &journey.window(), &QQuickWindow::beforeSynchronizing, &watching,
            [this, &routes, look = std::move(look)] {
                const QList<QQuickItem*> shown = routes.childItems();
                const auto route = std::ranges::find_if(shown, [&](const QQuickItem* each) {
                    return page && each->property("screen").value<QObject*>() == page;
                });
                if (route != shown.end() && (*route)->opacity() > 0)
                    look(**route);
            },
            Qt::DirectConnection);
    }

    void reloadLibrary() {
        const qsizetype loads = library.log().count("SystemGamesList: Loaded");
        SqliteDatabaseProvider::instance().refresh();
        journey.waitFor([&] { return library.log().count("SystemGamesList: Loaded") > loads; });
    }
};

TEST_F(GameList, MovesWrapAndTheBarFollows) {
    writeNumberedGames(45);
    openSystem("nes");
    waitForHighlightOn("Game 00");

    const std::pair<Qt::Key, const char*> steps[] = {{Qt::Key_Up, "Game 44"},    {Qt::Key_Right, "Game 09"},
                                                     {Qt::Key_Right, "Game 19"}, {Qt::Key_Down, "Game 20"},
                                                     {Qt::Key_Left, "Game 10"},  {Qt::Key_Left, "Game 00"},
                                                     {Qt::Key_Left, "Game 35"}};
    for (const auto& [key, title] : steps) {
        journey.press(key);
        EXPECT_EQ(selectedTitle(), title);
        waitForHighlightOn(title);
    }

    journey.click("Game 33");
    waitForHighlightOn("Game 33");
    journey.resize({640, 480});
    waitForHighlightOn("Game 33");

    journey.press(PadButton::b);
    EXPECT_EQ(journey.screen<SystemGamesList>(), nullptr);
    EXPECT_FALSE(GamepadNavigationManager::layerNames().contains("system_games_list"));
}

TEST_F(GameList, AFavouriteMovesItsRowAndTheSelectionStaysPut) {
    writeNumberedGames(45);
    writeGame("nes", "game 30 and a half.nes", false);
    openSystem("nes");
    const QStringList before = titles();
    journey.press(Qt::Key_Right, 3);

    journey.press(Qt::Key_Y);
    journey.waitForText(translate("favorite_updated"));
    EXPECT_EQ(TestLibrary::count("user_roms WHERE is_favorite"), 1);
    EXPECT_EQ(titles().first(), before[30]);
    EXPECT_EQ(page->games()->selectedIndex(), 30);
    waitForHighlightOn(before[29]);

    const QStringList moved = titles();
    reloadLibrary();
    EXPECT_EQ(titles(), moved);

    page->select(0);
    journey.press(PadButton::y);
    EXPECT_EQ(titles(), before);
    waitForHighlightOn("Game 00");

    library.refuse("UPDATE ON user_roms");
    journey.press(Qt::Key_Y);
    journey.waitForText(translate("error_updating_favorite"));
    EXPECT_FALSE(page->games()->selectedGame()->isFavorite);
}

TEST_F(GameList, AReadFromBeforeAFavouriteDoesNotUndoIt) {
    openSystem("nes");
    const QCoro::Task<> load = page->loadGames();
    QThreadPool::globalInstance()->waitForDone();
    page->toggleFavorite();
    journey.waitFor([&] { return load.isReady(); });
    EXPECT_TRUE(page->games()->selectedGame()->isFavorite);
}

TEST_F(GameList, AFavouriteLeavesTheSystemsAsAReadingWouldHaveThem) {
    writeNumberedGames(3);
    openSystem("nes");
    SqliteConfigProvider& systems = SqliteConfigProvider::instance();
    const auto shown = [&] {
        QList<Row> rows;
        for (const SystemModel& system : systems.detectedSystems())
            rows.append(system.toJson());
        return rows;
    };
    const auto listsFavorites = [&] {
        return std::ranges::any_of(systems.detectedSystems(), [](const SystemModel& system) {
            return system.folderName == "favorites";
        });
    };

    int notices = 0;
    const QObject listener;
    QObject::connect(&systems, &ChangeNotifier::changed, &listener, [&] { ++notices; });

    // The first favourite, a second one, one of two taken off, the last one taken off.
    const std::pair<int, bool> presses[] = {{1, true}, {2, true}, {0, true}, {0, false}};
    for (const auto& [row, listed] : presses) {
        SCOPED_TRACE(row);
        page->select(row);
        notices = 0;
        journey.press(Qt::Key_Y);
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(listsFavorites(), listed);
        const QList<Row> kept = shown();
        systems.refreshDetectedSystems(RomCounts::notCounted);
        EXPECT_EQ(shown(), kept);
    }
}

TEST_F(GameList, NamesakesAreNeverConfused) {
    writeGame("nes", "Twin.nes");
    writeGame("nes", "copy/Twin.nes", false);
    writeGame("gb", "Twin.gb");
    openSystem("all");
    ASSERT_EQ(titles(), QStringList(3, "Twin"));

    for (int row = 0; row < 3; ++row) {
        page->select(row);
        const GameModel game = *page->games()->selectedGame();
        EXPECT_EQ(page->caption(), game.systemFolderName == "gb" ? "Game Boy" : "NES");

        SqliteService::updatePlayTime(game.romPath, 100 + row);
        page->handleGameUpdated(game.key());
        EXPECT_EQ(page->games()->selectedGame()->playTime, 100 + row);
        reloadLibrary();
        EXPECT_EQ(page->games()->selectedGame()->romPath, game.romPath);
    }
    EXPECT_FALSE(SystemBackgroundProvider::instance().image().contains("Twin"));

    const QList<GameModel> twins = page->games()->games().toList();
    page->handleGameDeleted(twins[2].key());
    EXPECT_EQ(page->games()->games(), twins.first(2));
    EXPECT_EQ(*page->games()->selectedGame(), twins[1]);
    page->handleGameDeleted(twins[0].key());
    page->handleGameDeleted(twins[1].key());
    journey.waitForText(translate("check_rom_files"));
}

TEST_F(GameList, ARunShowsTheLetterAndPutsOffAllButTheBackground) {
    openSystem("nes");
    const FrozenClock frozen;
    journey.press(Qt::Key_Down);
    EXPECT_FALSE(page->pace()->isFast());
    EXPECT_TRUE(page->selectionWork().localizedDescription().has_value());

    journey.advance(149ms);
    QTest::keyClick(&journey.window(), Qt::Key_Down);
    journey.waitFor([&] { return journey.item("letterBadge") && journey.item("C"); });
    EXPECT_TRUE(SystemBackgroundProvider::instance().image().endsWith("fanarts/Cinder Run.jpg"));
    EXPECT_FALSE(page->selectionWork().localizedDescription().has_value());
    journey.screenshot("game_list_letter");

    journey.advance(300ms);
    EXPECT_TRUE(page->selectionWork().localizedDescription().has_value());
    journey.waitFor([&] { return !journey.item("letterBadge"); });

    const std::pair<const char*, const char*> letters[] = {{" the zone", "Z"}, {"Theory", "T"}, {"1942", "1"},
                                                           {"Élan", "#"},      {"'89", "#"},    {" ", ""}};
    for (const auto& [title, letter] : letters)
        EXPECT_EQ(indexLetterOf(title), letter) << title;
}

TEST_F(GameList, AnEmptySystemFindsItsGamesWithARecursiveScan) {
    writeGame("gb", "Fern Valley.gb");
    writeGame("nes", "deep/Hidden Gem.nes", false);
    SqliteService::setSystemRecursiveScan("nes", false);
    openSystem("nes");
    journey.waitForText(translate("no_games_found_for", {{"name", "NES"}}));
    journey.press(Qt::Key_Down);
    journey.press(Qt::Key_Return);
    journey.press(Qt::Key_Y);
    {
        const FrozenClock frozen;
        journey.click("recursiveScanSwitch");
        journey.waitForText("%");
        journey.review("game_list_empty");
    }
    journey.waitForText("Hidden Gem");
    EXPECT_EQ(page->content(), SystemGamesList::List);
}

TEST_F(GameList, AnEmptySystemReportsASwitchThatCouldNotBeStored) {
    writeGame("gb", "Fern Valley.gb");
    openSystem("nes");
    library.db().execute("PRAGMA query_only = ON");
    journey.click("recursiveScanSwitch");
    journey.waitForText(translate("failed_to_save_setting"));
    EXPECT_EQ(page->content(), SystemGamesList::Empty);

    journey.click("backButton");
    EXPECT_EQ(journey.screen<SystemGamesList>(), nullptr);
}

TEST_F(GameList, AListTooLongToReadAtOnceShowsItsLoadingPanelAtOnce) {
    start();
    // The count that the system's card already knows decides; the list itself has three games either way.
    for (const auto& [knownGames, panelAtOnce] : {std::pair{20'000, true}, std::pair{5'000, false}}) {
        SystemModel nes = SqliteService::getSystemByFolderName("nes");
        nes.romCount = knownGames;
        {
            const HeldWorkers slowReading;
            page = Navigator::instance().push(new SystemGamesList(nes), Navigator::Presentation::Page);
            ASSERT_EQ(page->content(), SystemGamesList::Loading);
            EXPECT_EQ(!page->property("preparing").toBool(), panelAtOnce) << knownGames;
            // A short list that takes longer than a moment shows it too, in the view made while it prepared.
            journey.waitForText(translate("loading_games"));
        }
        journey.waitFor([&] { return page->content() == SystemGamesList::List; });
        EXPECT_FALSE(journey.showsText(translate("loading_games")));
        const QPointer list = page;
        page->goBack();
        journey.waitFor([&] { return list.isNull(); });
    }
}

// The panel's spinner is a multisampled layer, whose resolve the software renderer compiles afresh in every
// run, in the frame that first draws one: the rehearsal after the start draws it unseen, and keeps its
// picture. A later run finds the picture in the cache folder, and does not draw the panel for it. Each run
// begins with no pictures read, as a process of the program does, whatever ran before it in this one.
TEST_F(GameList, ALongListsLoadingPanelTurnsTheSpinnerThatTheRehearsalKept) {
    for (const bool keptBefore : {false, true}) {
        if (keptBefore)
            journey.stop();
        KeptLayer::forgetKnown();
        start();
        const QQuickItem* rehearsing = rehearsal();
        ASSERT_NE(rehearsing, nullptr);
        const auto* rehearsedPanel = rehearsing->findChild<QQuickItem*>("rehearsedLoadingPanel");
        ASSERT_NE(rehearsedPanel, nullptr);
        bool panelRehearsed = false;
        const QObject watching;
        QObject::connect(&journey.window(), &QQuickWindow::afterAnimating, &watching, [&] {
            panelRehearsed = panelRehearsed || rehearsedPanel->property("count").toInt() > 0;
        });
        journey.waitFor([&] { return rehearsed(*rehearsing); });
        EXPECT_EQ(panelRehearsed, !keptBefore);

        SystemModel nes = SqliteService::getSystemByFolderName("nes");
        nes.romCount = 20'000;
        const HeldWorkers slowReading;
        page = Navigator::instance().push(new SystemGamesList(nes), Navigator::Presentation::Page);
        journey.waitForText(translate("loading_games"));
        const QList<QQuickItem*> spinners =
            itemsWhere(journey.window().contentItem(), [](const QQuickItem* item) {
                return qobject_cast<const KeptLayer*>(item) != nullptr;
            });
        ASSERT_EQ(spinners.size(), 1);
        EXPECT_TRUE(qobject_cast<KeptLayer*>(spinners.front())->isShown()) << keptBefore;
    }
}

// A short list's view is made unseen while its games are read. The first frame that shows the page shows them
// whole: the rows, the bar on the selected one, and the card with its title.
TEST_F(GameList, AShortListsFirstFrameShowsItsGamesWhole) {
    writeNumberedGames(45);
    start();
    struct FirstFrame {
        bool drawn = false;
        SystemGamesList::Content content = SystemGamesList::Loading;
        bool barOnSelection = false;
        QVariant cardTitle;
    } first;
    const QObject watching;
    lookAtFramesShowingThePage(watching, [&](const QQuickItem& route) {
        if (first.drawn)
            return;
        // Low in the window, which the route's slide still puts below its edge.
        const auto* title = route.findChild<QQuickItem*>("card_title");
        first = {.drawn = true,
                 .content = page->content(),
                 .barOnSelection = highlightOn("Game 00"),
                 .cardTitle = title && title->isVisible() ? title->property("text") : QVariant()};
    });
    page = Navigator::instance().push(new SystemGamesList(SqliteService::getSystemByFolderName("nes")),
                                      Navigator::Presentation::Page);
    journey.waitFor([&] { return first.drawn; });
    EXPECT_EQ(first.content, SystemGamesList::List);
    EXPECT_TRUE(first.barOnSelection);
    EXPECT_EQ(first.cardTitle, "Game 00");
}

// The pad glyphs and the tab strip's icons are small pictures that a page does not look whole without. The
// first frame that shows a short list waits for them while the decoders are busy, after the loading panel
// too, but only for as long as the page would wait for its games. After the start's rehearsal, which decodes
// them, it has them all without a wait, also where the card shows a scraped game's details.
TEST_F(GameList, AShortListsFirstFrameWaitsForItsIconsForAMoment) {
    writeNumberedGames(45);
    start();
    const QQuickItem* rehearsing = rehearsal();
    ASSERT_NE(rehearsing, nullptr);
    journey.waitFor([&] { return rehearsed(*rehearsing); });
    struct FirstFrame {
        bool drawn = false;
        int tabIcons = 0;
        QStringList missing;
    } first;
    const QObject watching;
    lookAtFramesShowingThePage(watching, [&](QQuickItem& route) {
        if (first.drawn || page->content() != SystemGamesList::List)
            return;
        first.drawn = true;
        for (QQuickItem* icon : itemsWhere(&route, [](const QQuickItem* item) {
                 return item->isVisible() &&
                        QString(item->metaObject()->className()).startsWith("TintedImage");
             })) {
            if (icon->parentItem()->objectName().startsWith("card_tab_"))
                ++first.tabIcons;
            if (icon->property("loading").toBool())
                first.missing.append(icon->property("source").toString().section('/', -2));
        }
    });

    const FrozenClock frozen;
    struct Case {
        const char* name;
        bool afterTheRehearsal, scraped, gamesLate, iconsLate;
    };
    for (const auto& [name, afterTheRehearsal, scraped, gamesLate, iconsLate] :
         {Case{"after the rehearsal, the decoders held", true, false, false, false},
          {"after the rehearsal, the games scraped", true, true, false, false},
          {"in time", false, false, false, false},
          {"the icons after the limit", false, false, false, true},
          {"the games after the limit", false, false, true, false}}) {
        SCOPED_TRACE(name);
        // Otherwise nothing that the start decoded helps.
        if (!afterTheRehearsal)
            ImageCache::instance().clear();
        // The card then shows each game's rating, developer, players, year and description as well.
        if (scraped)
            library.db().execute(R"sql(
                INSERT INTO user_screenscraper_metadata (app_system_id, filename, real_name, description_en,
                    rating, release_date, developer, publisher, genre, players)
                SELECT app_system_id, filename, 'Scraped ' || filename, 'A race along the harbour.', 14,
                    '1994-05-01', 'Tin Owl', 'Harbour Soft', 'Racing', '1-2'
                FROM user_roms)sql");
        first = {};
        std::optional<HeldWorkers> slowReading;
        if (gamesLate)
            slowReading.emplace();
        std::optional<HeldWorkers> slowDecoding(std::in_place, ImageCache::instance().workers());
        page = Navigator::instance().push(new SystemGamesList(SqliteService::getSystemByFolderName("nes")),
                                          Navigator::Presentation::Page);
        if (gamesLate) {
            journey.advance(Screen::kMostPreparing);
            journey.waitForText(translate("loading_games"));
            slowReading.reset();
        }
        journey.waitFor([&] { return page->content() == SystemGamesList::List; });
        // With the clock frozen, a page that waited for a glyph would wait for good.
        if (iconsLate)
            journey.advance(Screen::kMostPreparing);
        else if (!afterTheRehearsal)
            slowDecoding.reset();
        journey.waitFor([&] { return first.drawn; });
        EXPECT_EQ(first.tabIcons, page->card()->property("tabs").toList().size());
        EXPECT_EQ(first.missing.isEmpty(), !iconsLate) << first.missing.join(", ").toStdString();
        EXPECT_EQ(page->card()->property("hasDescription").toBool(), scraped);

        if (scraped)
            library.db().execute("DELETE FROM user_screenscraper_metadata");
        slowDecoding.reset();
        const QPointer list = page;
        page->goBack();
        journey.waitFor([&] { return list.isNull(); });
    }
}

TEST_F(GameList, CanBeLeftBeforeItsGamesAreThere) {
    start();
    const QPointer list = Navigator::instance().push(
        new SystemGamesList(SqliteService::getSystemByFolderName("nes")), Navigator::Presentation::Page);
    list->goBack();
    journey.waitFor([&] { return list.isNull(); });
    journey.waitForLayer("my_systems_list");
}

TEST_F(GameList, ShowsTheLibrary) {
    useDemoLibrary();
    openSystem("all");
    journey.press(Qt::Key_Right);
    journey.press(Qt::Key_Down, 3);
    waitForHighlightOn(selectedTitle());
    journey.review("game_list");
}

} // namespace
} // namespace lb::test
