// LANTERNBAY_RANDOM_INPUTS="<count>,<seed>" sets the length of the run. It is played in rounds, each on a
// fresh library, since random input soon signs out, hides and deletes whatever there is. The rounds take
// the seeds from <seed> upwards, so "500,<the number in its name>" plays one of them again.

#include "base/files.h"
#include "data/user_config.h"
#include "input/gamepad_navigation_manager.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "support/achievements_server.h"
#include "support/cloud_server.h"
#include "support/journey/game_list_journey.h"
#include "support/journey/random_player.h"
#include "support/music_files.h"
#include "support/scraper_server.h"
#include "support/stub_emulator.h"
#include "support/theme_repository.h"
#include "support/update_server.h"
#include "ui/screens/root/restart_required_dialog.h"
#include "ui/screens/settings/user_data_relocation.h"
#include "ui/widgets/folder_listing.h"

#include <QQuickWindow>
#include <QStandardPaths>

#include <cxxabi.h>
#include <set>

namespace lb::test {
namespace {

constexpr int kRoundLength = 500;
constexpr auto kEmail = "ada@example.com";
constexpr auto kPassword = "correct horse";

// The seed picks the opening by its remainder, so with ten of them seed 23 gives number 3,
// updatesWaiting. Adding or moving an entry changes what known seeds play, and count has to stay
// last.
enum class Opening {
    firstRun,
    onSystems,
    inGameList,
    updatesWaiting,
    inCloud,
    inSettings,
    signedOut,
    inEmptySystem,
    movingUserData,
    savingFails,
    count
};

struct Round {
    int seed = 0;
    int inputs = 0;

    [[nodiscard]] Opening opening() const { return Opening(seed % static_cast<int>(Opening::count)); }
};

// GoogleTest finds this by its name and argument type and uses it to describe the parameter.
void PrintTo(const Round& round, std::ostream* out) {
    *out << round.inputs << " inputs";
}

std::vector<Round> plannedRounds() {
    const QStringList asked = qEnvironmentVariable("LANTERNBAY_RANDOM_INPUTS").split(',', Qt::SkipEmptyParts);
    std::vector<Round> rounds;
    // Without the variable, each opening is played once with 100 inputs.
    for (int seed = 0; asked.isEmpty() && seed < static_cast<int>(Opening::count); ++seed)
        rounds.push_back({seed, 100});
    // "1200,7" gives seeds 7, 8 and 9 with 500, 500 and 200 inputs. A count of 0 or one that is
    // not a number gives no rounds.
    for (int left = asked.value(0).toInt(), seed = asked.value(1).toInt(); left > 0; left -= kRoundLength)
        rounds.push_back({seed++, std::min(left, kRoundLength)});
    return rounds;
}

QList<Screen*> shownScreens() {
    QList<Screen*> screens = Navigator::instance().findChildren<Screen*>();
    screens.removeIf([](const Screen* screen) { return !screen->isShown(); });
    return screens;
}

// Turns a type such as lb::MySystems into "MySystems". The demangled name is allocated with
// malloc, hence std::free as its deleter.
QString classOf(const Screen& screen) {
    const std::unique_ptr<char, void (*)(void*)> name(
        abi::__cxa_demangle(typeid(screen).name(), nullptr, nullptr, nullptr), std::free);
    return QString(name.get()).section("::", -1);
}

// Climbs the chain of parents until it meets the whole. A null part, or a chain that ends first,
// gives false.
bool isPartOf(const QObject* part, const QObject* whole) {
    return part && (part == whole || isPartOf(part->parent(), whole));
}

class RandomInput : public GameListJourney, public testing::WithParamInterface<Round> {
protected:
    // Random input may open the folder picker and choose anything in it, so the picker is kept
    // within the test's own library.
    RandomInput() { confinePickerTo(library.path()); }
    ~RandomInput() override { confinePickerTo({}); }

    void writeLibrary() {
        writeSampleGames();
        for (int number = 1; number <= 30; ++number)
            writeGame("gba", QString("Harbour %1.gba").arg(number), number % 3 == 0);
        writeVideo("nes", "Brass Comet");
        createFolder(library.roms("music"));
        writeTone(library.roms("music/Anchor.mp3"),
                  {.length = 20s, .title = "Anchor", .cover = sampleCover()});
        // One second is short enough for the track to end during a round, and the player then
        // comes upon the broken file as well.
        writeTone(library.roms("music/Cove.ogg"), {.length = 1s});
        library.writeRom("music/Broken.flac");
    }

    /// Some systems are left without a core. No emulator of the machine's own can be found.
    void installEmulator() {
        for (const char* core : {"nestopia", "fceumm", "mesen", "mgba", "gambatte"})
            retroArch.addCore(QString(core) + "_libretro.so");
        // The search for sleep uses PATH, so the link has to be made before PATH is narrowed to
        // this one folder.
        QFile::link(QStandardPaths::findExecutable("sleep"), library.path("bin/sleep"));
        qputenv("PATH", library.path("bin").toUtf8());
    }

    void signIn() {
        journey.secrets.write("auth_token", account.token());
        ScraperServer::storeAccount();
        AchievementsServer::storeAccount();
        AchievementsServer::listGame(1, "Amber Quest", 7);
        for (const QString game : {"Amber Quest", "Brass Comet", "Cinder Run"})
            cloud.putFile(account, "nes/saves/" + game + ".srm", "save", game + ".nes");
    }

    void open(Opening opening) {
        // A first run gets no scan, no settings and no accounts, so it leaves before all of them.
        if (opening == Opening::firstRun)
            return journey.start();

        scanLibrary();
        // These choices come from the seeded player too. Adding, removing or reordering a draw
        // changes everything that follows it in the round.
        SqliteService::saveUserConfig(
            {{"game_view_mode", player.anyOf(QStringList{"list", "grid", "carousel"})},
             {"system_view_mode", player.anyOf(QStringList{"grid", "carousel"})},
             {"scan_on_startup", opening == Opening::updatesWaiting}});
        if (opening != Opening::signedOut)
            signIn();
        if (opening == Opening::updatesWaiting) {
            updates.publishRelease("v99.1.0", "not an archive, so nothing is ever installed");
            updates.publishCatalogue("99", {"comet"});
        }
        // The scan has already listed this game, so the library now holds one whose file is gone.
        QFile::remove(library.roms("nes/Cinder Run.nes"));
        start();
        goTo(opening);
    }

    /// Chance alone seldom leads to these.
    void goTo(Opening opening) {
        if (opening == Opening::inCloud || opening == Opening::signedOut) {
            openTab("cloud");
        } else if (opening == Opening::inSettings) {
            openTab("settings");
        } else if (opening == Opening::inGameList) {
            openSystem(player.anyOf(QStringList{"all", "nes", "music"}));
        } else if (opening == Opening::inEmptySystem) {
            openSystem("n64");
        } else if (opening == Opening::movingUserData) {
            UserDataRelocation::instance().migrateUserData(library.path("moved"), library.userData());
        } else if (opening == Opening::savingFails) {
            // The trigger makes every UPDATE of user_config fail from here on. It comes after the
            // start because open() still has to save its own settings.
            library.db().execute("CREATE TRIGGER refuse BEFORE UPDATE ON user_config "
                                 "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
            SqliteConfigProvider::instance().scanSystems();
        }
    }

    // Normal answers apply to requests still to come, while release() lets go of the replies that
    // are being held. Both are needed to end a spell of trouble.
    void restoreServices() {
        cloud.serveNormally();
        cloud.release();
        achievements.answerNormally();
        achievements.release();
    }

    /// What happens to a player without their doing.
    void changeTheWorld() {
        // The odds are per input. Trouble begins about once in 150 inputs and is lifted with a
        // chance of 1 in 20, so it lasts some twenty inputs on average.
        if (player.oneIn(6))
            retroArch.quit();
        if (player.oneIn(150)) {
            const Reply trouble{.status = 503,
                                .delivery = player.oneIn(2) ? Reply::Delivery::held : Reply::Delivery::whole};
            cloud.on("*", trouble);
            achievements.on("GET /API/*", trouble);
        }
        if (player.oneIn(20))
            restoreServices();
        if (player.oneIn(250))
            cloud.changePlan(account, player.anyOf(QStringList{"free", "mini", "ultra"}));
        if (player.oneIn(250))
            cloud.dropSockets();
        if (player.oneIn(100))
            for (const AppLifecycleState state : {AppLifecycleState::hidden, AppLifecycleState::resumed})
                emit WindowManager::instance().lifecycleChanged(state);
        // Once the program has asked to exit it has to be started again, or the remaining inputs
        // would have nothing to act on.
        if (journey.exitRequested() || player.oneIn(600))
            journey.restart();
    }

    /// Empty when the input is where the player would expect it.
    [[nodiscard]] QString inputFault() {
        // Exactly one shown screen may hold the input, and it has to be the top one or a part of
        // it. Having none is accepted while a game runs.
        QList<Screen*> holders = shownScreens();
        holders.removeIf([](const Screen* screen) { return !screen->holdsInput(); });
        if (holders.size() > 1)
            return "several layers are active";
        if (holders.isEmpty())
            return isGameRunning() ? QString() : "no layer is active";
        if (!isPartOf(holders.first(), Navigator::instance().top()))
            return "the input goes to a screen beneath " + Navigator::instance().top()->viewName();
        if (const QQuickItem* field = focusedTextField(journey); field && !field->isVisible())
            return "a hidden text field has the keys";
        return {};
    }

    /// The input is taken as the emulator starts. Its session may open two seconds later.
    [[nodiscard]] bool isGameRunning() {
        const auto isOpen = [] { return GameService::instance().isSessionActive(); };
        if (!isOpen())
            journey.advance(2s);
        // A layer that becomes active also ends the wait with true, since the game may have ended
        // or never started and the input is back with the program. Only five seconds with neither
        // count as a fault.
        return waitUntil([&] { return isOpen() || !GamepadNavigationManager::activeLayerName().isEmpty(); },
                         5s);
    }

    /// Wherever the round has ended, B leads back to the first page, or to the notice that ends the program.
    [[nodiscard]] bool findsTheWayBack() {
        return advanceUntil([this] {
            // A running game or a held reply could keep B from working, and restoring them once is
            // not enough if a press starts another. Each attempt therefore clears both first.
            retroArch.quit();
            restoreServices();
            journey.press(PadButton::b);
            return Navigator::instance().rowCount() == 1 || journey.screen<RestartRequiredDialog>();
        });
    }

    static void noteScreens() {
        for (const Screen* screen : shownScreens())
            reached.insert(classOf(*screen));
        reached.insert(GamepadNavigationManager::activeLayerName());
    }

    static void TearDownTestSuite() {
        // The set is static and gathers the names from all rounds. An empty layer name sorts first
        // and would leave a leading space, which trimmed() removes.
        std::cout << "Screens and layers reached: "
                  << QStringList(reached.begin(), reached.end()).join(' ').trimmed() << std::endl;
    }

    static inline std::set<QString> reached;

    const StubEmulator retroArch{library, "bin/retroarch"};
    CloudServer cloud;
    // Members are initialised in the order of their declaration, so this has to stay below cloud.
    CloudServer::Account& account = cloud.addAccount(kEmail, kPassword, "mini");
    ScraperServer scraper;
    AchievementsServer achievements;
    ThemeRepository themes;
    UpdateServer updates;
    // The texts mix the accounts' real credentials, which let a sign-in succeed, with paths,
    // markup, quotes, a placeholder and a very long word.
    RandomPlayer player{journey,
                        static_cast<quint32>(GetParam().seed),
                        {kEmail, kPassword, ScraperServer::kUser, ScraperServer::kPassword, library.roms(),
                         "~", "../..", "<b>'%1\" \\", QString(200, 'w')}};
};

TEST_P(RandomInput, RaisesNoWarningAndLeavesOneLayerActive) {
    writeLibrary();
    installEmulator();
    open(GetParam().opening());

    QStringList history;
    // The loop ends at the first failure, so the history stops at the input that caused it.
    for (int input = 0; input < GetParam().inputs && !HasFailure(); ++input) {
        changeTheWorld();
        // The layer is read before the input is made, since the input may well change it.
        const QString layer = GamepadNavigationManager::activeLayerName();
        history << QString("%1 on %2: %3").arg(input).arg(layer, player.act());
        noteScreens();
        EXPECT_EQ(inputFault(), "") << "Layers: " << GamepadNavigationManager::layerNames().join(", ");
    }
    // After a failure the way back is not tried, which leaves the faulty screen in place for the
    // screenshot.
    EXPECT_TRUE(HasFailure() || findsTheWayBack());
    if (HasFailure()) {
        // With 40 entries this prints numbers 25 to 39. With fewer than 15 the start is negative
        // and mid() gives them all.
        std::cout << "The last inputs:\n" << history.mid(history.size() - 15).join('\n') << std::endl;
        journey.screenshot(QString("random_input_%1").arg(GetParam().seed));
    }
    // The servers belong to this class and are destroyed before the inherited journey, so the
    // program has to be stopped while they still exist.
    journey.stop();
}

// The name carries the seed, as in Seed7, which is the number to ask for when playing a round
// again.
INSTANTIATE_TEST_SUITE_P(, RandomInput, testing::ValuesIn(plannedRounds()),
                         [](const auto& round) { return "Seed" + std::to_string(round.param.seed); });

} // namespace
} // namespace lb::test
