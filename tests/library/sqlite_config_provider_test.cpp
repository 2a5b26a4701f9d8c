/*
 * Runs SqliteConfigProvider against a library database and rom folders on disk, through starts,
 * settings, folder changes and scans. The fixture can replace its provider with a new one over the
 * same library, which shows what was stored and not merely held in memory. Longer operations are
 * coroutine tasks: most tests await them at once, while those that step in during a scan keep the
 * task, act through the provider or its signals, and await it afterwards. The last test needs no
 * provider and checks the sorting of systems alone.
 */
#include "library/sqlite_config_provider.h"

#include "data/config_service.h"
#include "data/game_rows.h"
#include "data/system_catalogue.h"
#include "data/system_settings.h"
#include "data/user_config.h"
#include "i18n/localization_service.h"
#include "library/file_provider.h"
#include "library/system_order.h"
#include "platform/preferences.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "support/waiting.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace lb::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// Keeps the order of the list, so that ElementsAre checks the sorting too, while
// UnorderedElementsAre leaves it open.
QStringList namesOf(const QList<SystemModel>& systems) {
    QStringList names;
    for (const SystemModel& system : systems)
        names.append(system.folderName);
    return names;
}

// TestLibrary is a base, so it is built before the provider and destroyed after it; the provider
// has its library for the whole of its life.
struct ConfigProvider : testing::Test, TestLibrary {
    ConfigProvider() { restart(); }

    // emplace destroys the old provider before it builds the new one, so the two never overlap.
    // Signal connections end with the old object, and a test that still needs them must connect
    // again.
    void restart() { provider.emplace().initialize(); }

    QStringList detected() { return namesOf(provider->detectedSystems()); }

    std::optional<SqliteConfigProvider> provider;
};

TEST_F(ConfigProvider, SettingsAreClampedAppliedAndKeptAcrossARestart) {
    // The provider is not handed this object, yet its language has to follow the setting.
    LocalizationService localization;
    // Both numbers lie outside their range and are brought to its nearest end: 9 slots become 5,
    // and a level of -10 becomes 0.
    provider->updateDockSlotCount(9);
    provider->updateFanartDimLevel(-10);
    provider->toggleVideoSound();
    provider->updateAppLanguage("fr");
    provider->updateGameCarouselCardStyle("box");
    EXPECT_EQ(localization.currentLanguage(), "fr");
    EXPECT_EQ(provider->config().dockSlotCount, 5);
    EXPECT_EQ(provider->config().fanartDimLevel, 0);
    EXPECT_FALSE(provider->config().videoSound);

    const ConfigModel expected = provider->config();
    restart();
    EXPECT_TRUE(provider->config() == expected);
}

TEST_F(ConfigProvider, AFailedSaveKeepsTheOldValueAndTheGames) {
    addGame("nes", "a.nes");
    await(provider->addRomFolder(roms(), false));
    // Saving the view mode deletes from the folder table as well, so this one refusal makes both
    // the setting and the removal below fail.
    refuse("DELETE ON user_rom_folders");
    QStringList reported;
    QObject::connect(&*provider, &SqliteConfigProvider::saveFailed,
                     [&](const QString& error) { reported << error; });

    EXPECT_FALSE(provider->updateGameViewMode("grid"));
    EXPECT_EQ(provider->config().gameViewMode, "list");
    EXPECT_THAT(reported, ElementsAre("disk full"));

    await(provider->removeRomFolder(roms()));
    EXPECT_EQ(provider->errorMessage(), "Error removing ROM folder: disk full");
    EXPECT_THAT(provider->config().romFolders, ElementsAre(roms()));
    // The game stays together with its folder: a failed removal must not take one and leave the
    // other. The loading state has to end on this path too.
    EXPECT_EQ(count("user_roms"), 1);
    EXPECT_FALSE(provider->isLoading());
}

TEST_F(ConfigProvider, SettingsThatDidNotLoadAreNeverSaved) {
    await(provider->addRomFolder(roms(), false));
    // This provider has not been initialized and so has read no settings. If completeSetup saved
    // what it holds, the stored folder would be lost.
    provider.emplace();
    EXPECT_FALSE(provider->completeSetup());

    // The table is away only while initialize reads it. By the time of completeSetup a save could
    // succeed, so the refusal must rest on the load that failed before.
    db().execute("ALTER TABLE user_rom_folders RENAME TO aside");
    provider->initialize();
    db().execute("ALTER TABLE aside RENAME TO user_rom_folders");
    EXPECT_FALSE(provider->completeSetup());
    EXPECT_THAT(SqliteService::getUserRomFolders(), ElementsAre(roms()));

    // With the systems unreadable as well, the start fails and says where.
    startLog();
    db().execute("ALTER TABLE user_rom_folders RENAME TO aside");
    db().execute("ALTER TABLE user_detected_systems RENAME TO aside_too");
    provider.emplace().initialize();
    EXPECT_FALSE(provider->isInitialized());
    EXPECT_FALSE(provider->completeSetup());
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("Error loading initial data: no such table"));
}

TEST_F(ConfigProvider, AFailedStartIsReportedAndCanBeRepeated) {
    SqliteService::closeDatabase();
    // A directory takes the place of the database file, so opening it fails until rmdir clears the
    // way.
    const QString inTheWay = path("elsewhere/data.sqlite");
    QDir().mkpath(inTheWay);
    Preferences::setString(ConfigService::kCustomPathPreference, path("elsewhere"));
    provider->reinitialize();
    EXPECT_FALSE(provider->isInitialized());
    EXPECT_TRUE(provider->errorMessage().startsWith("Error initializing SQLite system: "));

    FileProvider files;
    // This connection is the only link between the two providers here. Through it files learns the
    // new media folder when the second start succeeds, without being initialized again.
    QObject::connect(&*provider, &SqliteConfigProvider::catalogueChanged, &files, &FileProvider::reload);
    files.initialize();
    // While the start has failed the path is relative; after the repeated start it lies under
    // elsewhere.
    EXPECT_EQ(files.media().getVideoPath("snes", "Game.sfc"), "media/snes/videos/Game.mp4");

    QDir().rmdir(inTheWay);
    provider->initialize();
    EXPECT_TRUE(provider->isInitialized());
    EXPECT_EQ(files.media().getMediaPath("steam", "box2d", "Game.steam", "png"),
              path("elsewhere/media/steam/box2d/Game.png"));
}

TEST_F(ConfigProvider, TheStartUpScanIsAskedForOnce) {
    // Without a rom folder there is nothing to scan, so the scan counts as completed and none is
    // asked for.
    EXPECT_TRUE(provider->scanCompleted());
    EXPECT_FALSE(provider->consumeStartupScan());

    // With false the folder is stored but not scanned, which leaves the scan to the next start.
    await(provider->addRomFolder(roms(), false));
    restart();
    EXPECT_FALSE(provider->scanCompleted());
    // The call takes the request with it: the first gives true, the next one false.
    EXPECT_TRUE(provider->consumeStartupScan());
    EXPECT_FALSE(provider->consumeStartupScan());
}

TEST_F(ConfigProvider, TheStartUpScanTakesWhatWasReadAheadOnlyWhileItsSettingsHold) {
    writeRom("nes/a.nes");
    // The leading dot makes this a hidden file, which the scan leaves out until the second case
    // changes that setting.
    writeRom("nes/.b.nes");
    writeRom("snes/c.sfc");
    const QString other = path("other");
    QDir().mkpath(other + "/gba");
    // Opening the file for writing creates it, and the temporary QFile closes it again at once.
    ASSERT_TRUE(QFile(other + "/gba/d.gba").open(QIODevice::WriteOnly));
    await(provider->addRomFolder(roms(), false));

    // Each case begins where the one before it left the settings.
    const struct {
        const char* meanwhile;
        std::function<void()> change;
        QStringList games;
    } cases[] = {
        {"nothing", [] {}, {"a.nes", "c.sfc"}},
        {"hidden files are taken",
         [&] { provider->updateIgnoreHiddenFiles(false); },
         {".b.nes", "a.nes", "c.sfc"}},
        {"a folder is added",
         [&] { await(provider->addRomFolder(other, false)); },
         {".b.nes", "a.nes", "c.sfc", "d.gba"}},
    };
    for (const auto& [meanwhile, change, games] : cases) {
        SCOPED_TRACE(meanwhile);
        restart();
        // The order matters: the reading begins under the old settings, then change() alters them,
        // and the scan comes last. A scan that still used the outdated reading would miss .b.nes
        // in the second case and d.gba in the third.
        provider->readAheadForStartupScan();
        change();
        ASSERT_TRUE(provider->consumeStartupScan());
        await(provider->scanSystems());
        EXPECT_EQ(texts("SELECT filename FROM user_roms ORDER BY filename"), games);
    }
}

TEST_F(ConfigProvider, TheStartUpScanMatchesItsFoldersAgainstTheCatalogueAsTheStartReadIt) {
    writeRom("nes/a.nes");
    writeRom("snes/c.sfc");
    await(provider->addRomFolder(roms()));
    // Set in the database past the provider, so only the restart below brings the flag into its
    // catalogue. A scan that lost or reset it would show in the comparison of whole rows.
    SqliteService::setSystemHideExtension(SqliteService::getSystemByFolderName("snes").id, true);
    const auto rows = [](const QList<SystemModel>& systems) {
        QList<Row> all;
        for (const SystemModel& system : systems)
            all.append(system.toJson());
        return all;
    };

    restart();
    const QList<Row> stored = rows(SqliteService::getAllSystems());
    provider->readAheadForStartupScan();
    ASSERT_TRUE(provider->consumeStartupScan());
    await(provider->scanSystems());
    EXPECT_EQ(rows(provider->availableSystems()), stored);
}

TEST_F(ConfigProvider, TakesFiveDifferentFoldersFromThePicker) {
    // Of these eight answers the empty one and the second /1 add nothing, and /6 comes when five
    // folders are already stored. None of the three leaves an error message.
    QStringList answers{"/1", "", "/1", "/2", "/3", "/4", "/5", "/6"};
    provider->setFolderPicker([&](QString) {
        // The path is a parameter and not a capture, because a coroutine keeps its parameters in
        // its own frame, while the captures would die with the temporary lambda.
        return [](QString path) -> QCoro::Task<QString> { co_return path; }(answers.takeFirst());
    });
    // The loop ends only when the last answer is taken, so the picker must still open once five
    // folders are stored.
    while (!answers.isEmpty())
        await(provider->selectRomFolder(false));

    EXPECT_THAT(SqliteService::getUserRomFolders(), ElementsAre("/1", "/2", "/3", "/4", "/5"));
    EXPECT_TRUE(provider->config().setupCompleted);
    EXPECT_EQ(provider->errorMessage(), "");
}

TEST_F(ConfigProvider, AScanReportsItsProgressAndRefusesASecondOne) {
    // The folder is written in capitals, the catalogue's name in small letters; the scan has to
    // match them all the same.
    writeRom("NES/a.nes");
    writeRom("snes/b.sfc");
    QStringList steps;
    QObject::connect(&*provider, &ChangeNotifier::changed, [&] {
        if (provider->isScanning())
            steps << provider->scanStatus() + ' ' + QString::number(provider->scanProgress());
    });

    // The task is kept and not yet awaited, so the next call meets a scan under way. Its task is
    // ready at once because the second scan is refused.
    auto adding = provider->addRomFolder(roms());
    EXPECT_TRUE(provider->scanSystems().isReady());
    await(std::move(adding));

    const QString nes = SqliteService::getSystemByFolderName("nes").realName;
    const QString snes = SqliteService::getSystemByFolderName("snes").realName;
    steps.removeDuplicates();
    // The systems share 0.95 of the progress, so each of the two is worth 0.475, added once it is
    // done. The last step to 1 comes after the list is updated.
    EXPECT_THAT(steps, ElementsAre("Please Wait... 0", "Scanning ROMs... 0", nes + "... 0", nes + "... 0.475",
                                   snes + "... 0.475", snes + "... 0.95", "Updating systems list... 0.95",
                                   "ROMs Scanned 1"));
    EXPECT_THAT(detected(), ElementsAre("all", "nes", "snes"));
    EXPECT_EQ(provider->totalGames(), 2);
    EXPECT_TRUE(provider->scanCompleted());
    EXPECT_FALSE(provider->isGlobalScanning());

    provider->updateSystemSortOrder("desc");
    // Only the real systems change places; all stays in front in either direction.
    EXPECT_THAT(detected(), ElementsAre("all", "snes", "nes"));
}

TEST_F(ConfigProvider, APauseBeginsWithTheLastSystemStoredAndLastsItsWholeLengthBeforeTheNext) {
    writeRom("gb/a.gb");
    writeRom("nes/b.nes");
    writeRom("snes/c.sfc");
    struct Moment {
        Milliseconds time;
        int games;
        int entries;
    };
    std::vector<Moment> pauses, resumptions;
    // Reads the rows in the database at the moment of the signal, so the counts tell what has been
    // stored by then and not what the provider holds.
    const auto now = [] { return Moment{Clock::now(), count("user_roms"), count("user_detected_systems")}; };
    QString statusInPause;
    QObject::connect(&*provider, &SqliteConfigProvider::pauseBegan, [&] {
        pauses.push_back(now());
        statusInPause = provider->scanStatus();
    });
    // The next system's name is the scan's first change after a pause.
    QObject::connect(&*provider, &ChangeNotifier::changed, [&] {
        // After a pause has begun there is one resumption fewer than pauses, and the first change
        // of status fills the gap. Later changes find the sizes equal and are passed over.
        if (resumptions.size() < pauses.size() && provider->scanStatus() != statusInPause)
            resumptions.push_back(now());
    });

    await(provider->addRomFolder(roms()));

    // Three systems have two pauses between them; none follows the last.
    ASSERT_EQ(pauses.size(), 2);
    ASSERT_EQ(resumptions.size(), 2);
    for (int index = 0; index < 2; ++index) {
        // The first pause must see one game and one detected system, the second two of each: a
        // system is stored before its pause begins.
        EXPECT_EQ(pauses[index].games, index + 1);
        EXPECT_EQ(pauses[index].entries, index + 1);
        EXPECT_GE(resumptions[index].time - pauses[index].time, SqliteConfigProvider::kPauseBetweenSystems);
        // Equal counts at both ends show that nothing is stored during the pause.
        EXPECT_EQ(resumptions[index].games, pauses[index].games);
        EXPECT_EQ(resumptions[index].entries, pauses[index].entries);
    }
    EXPECT_EQ(count("user_roms"), 3);
}

// The scan's end does not wait for the last system's fold; the journal is emptied after it all the same, so
// that a start after a crash has none to read back.
TEST_F(ConfigProvider, AScanLeavesTheJournalEmptyOnceItsLastFoldIsDone) {
    for (const char* rom : {"nes/a.nes", "nes/b.nes", "snes/c.sfc"})
        writeRom(rom);
    await(provider->addRomFolder(roms()));
    // SQLite keeps its write-ahead journal beside the database, under the same name with -wal
    // added.
    const QFileInfo journal(SqliteService::getDatabase().path() + "-wal");
    // QFileInfo caches what it has read, so each check builds a new one. A journal that does not
    // exist has size 0 and passes as well.
    EXPECT_TRUE(advanceUntil([&] { return QFileInfo(journal.filePath()).size() == 0; }));

    // The missing file gives the second scan a row to delete, so the journal is written to again
    // before it must be empty.
    QFile::remove(roms("nes/b.nes"));
    await(provider->scanSystems());
    EXPECT_TRUE(advanceUntil([&] { return QFileInfo(journal.filePath()).size() == 0; }));
    restart();
    EXPECT_THAT(detected(), ElementsAre("all", "nes", "snes"));
    EXPECT_EQ(count("user_roms"), 2);
}

TEST_F(ConfigProvider, TheListFollowsTheGamesAndKeepsHiddenSystemsHidden) {
    SqliteService::toggleRomFavorite(addGame("music", "song.mp3"));
    writeRom("gb/readme");
    writeRom("gba/readme");
    // Neither readme is a game. So gb stays out of the list, while gba, with its recursive scan
    // switched off, is listed without games.
    SqliteService::setSystemRecursiveScan("gba", false);
    await(provider->addRomFolder(roms()));
    // The song is a favourite, yet music alone brings up neither all nor favorites. They appear
    // below, with the favourite in nes.
    EXPECT_THAT(detected(), ElementsAre("music", "gba"));

    // Hiding only marks the system: gba stays among the detected ones and is named in
    // hiddenSystems as well.
    provider->toggleSystemHidden("gba");
    addGame("nes", "a.nes", {{"is_favorite", 1}});
    await(provider->scanSystems());
    EXPECT_THAT(detected(), UnorderedElementsAre("all", "music", "favorites", "gba", "nes"));

    // With the folder go its game and, as only music has one left, all and favorites too. The
    // hidden mark must outlast the scan and the restart.
    QDir(roms("nes")).removeRecursively();
    await(provider->scanSystems());
    restart();
    EXPECT_THAT(detected(), ElementsAre("music", "gba"));
    EXPECT_THAT(provider->hiddenSystems(), ElementsAre("gba"));
}

// The scan's end takes the detected systems from the catalogue that it read for the store; each field, the
// counts and the order must be what a reading of the database gives.
TEST_F(ConfigProvider, AScanEndsWithTheDetectedSystemsAsTheDatabaseReadsThem) {
    const auto expectAsRead = [&](const char* step) {
        const auto records = [&] {
            QStringList lines;
            for (const SystemModel& system : provider->detectedSystems())
                lines.append(QJsonDocument(QJsonObject::fromVariantMap(system.toJson())).toJson() +
                             QString::number(system.imageVersion));
            return lines;
        };
        // The scan's own result has to be copied first, since the refresh replaces it with a new
        // reading of the database.
        const QStringList scanned = records();
        provider->refreshDetectedSystems();
        EXPECT_EQ(scanned, records()) << step;
        // Two empty lists would be equal as well, so the comparison counts only with systems in
        // it.
        EXPECT_GE(scanned.size(), 2) << step;
    };
    SqliteService::toggleRomFavorite(addGame("music", "song.mp3"));
    writeRom("gb/readme");
    writeRom("gba/readme");
    SqliteService::setSystemRecursiveScan("gba", false);
    writeRom("nes/a.nes");
    writeRom("Nintendo Entertainment System/b.nes");
    writeRom("snes/c.sfc");
    await(provider->addRomFolder(roms()));
    expectAsRead("the first scan, with a favourite only in music");

    provider->toggleSystemHidden("gba");
    provider->updateSystemSortBy("manufacturer");
    SqliteService::toggleRomFavorite(roms("snes/c.sfc"));
    await(provider->scanSystems());
    expectAsRead("a favourite, a hidden system and another order");

    QDir(roms("nes")).removeRecursively();
    QDir(roms("snes")).removeRecursively();
    await(provider->scanSystems());
    expectAsRead("folders gone, with their favourite");
}

TEST_F(ConfigProvider, ARefreshAfterAFavouriteFollowsItAndKeepsTheCounts) {
    const QString game = addGame("nes", "a.nes");
    addGame("nes", "b.nes");
    provider->refreshDetectedSystems();
    const auto countOf = [&](const QString& folderName) {
        const QList<SystemModel>& systems = provider->detectedSystems();
        const auto found = std::ranges::find(systems, folderName, &SystemModel::folderName);
        // The -1 tells a system that is not listed from one listed with no games.
        return found == systems.end() ? -1 : found->romCount;
    };
    ASSERT_EQ(countOf("nes"), 2);

    SqliteService::toggleRomFavorite(game);
    // The games are not counted again here, so the 2 from the refresh before has to be carried
    // over and must not fall to zero.
    provider->refreshDetectedSystems(RomCounts::notCounted);
    EXPECT_THAT(detected(), UnorderedElementsAre("favorites", "nes"));
    EXPECT_EQ(countOf("nes"), 2);

    SqliteService::toggleRomFavorite(game);
    provider->refreshDetectedSystems(RomCounts::notCounted);
    EXPECT_THAT(detected(), ElementsAre("nes"));
    EXPECT_EQ(countOf("nes"), 2);
}

TEST_F(ConfigProvider, TheSkipFlagHoldsForOneScan) {
    writeRom("nes/a.nes");
    // The first scan uses the flag up: it stores no game but still counts as completed, and the
    // one after it runs as usual.
    Preferences::setBool("game_session_skip_startup_scan", true);
    await(provider->addRomFolder(roms()));
    EXPECT_EQ(count("user_roms"), 0);
    EXPECT_TRUE(provider->scanCompleted());

    await(provider->scanSystems());
    EXPECT_EQ(count("user_roms"), 1);
}

TEST_F(ConfigProvider, RemovingAFolderSparesAnotherInsideIt) {
    writeRom("nes/outer.nes");
    const QString inner = writeRom("more/snes/inner.sfc");
    await(provider->addRomFolder(roms(), false));
    // Only this second call scans, and it covers both folders, so outer.nes and inner.sfc are
    // stored before either folder is removed.
    await(provider->addRomFolder(roms("more")));
    SqliteService::toggleRomFavorite(inner);

    // The inner folder lies below the one removed but is stored in its own right. So outer.nes
    // goes, while inner.sfc stays and is still a favourite.
    await(provider->removeRomFolder(roms()));
    EXPECT_THAT(detected(), UnorderedElementsAre("all", "favorites", "snes"));

    await(provider->removeRomFolder(roms("more")));
    EXPECT_THAT(detected(), IsEmpty());
    EXPECT_EQ(count("user_roms"), 0);
}

TEST_F(ConfigProvider, AFolderAddedAgainGivesBackItsGamesWithWhatThePlayerMade) {
    const QString game = addGame("nes", "Loved.nes", {{"is_favorite", 1}, {"play_time", 3600}});
    await(provider->addRomFolder(roms()));
    const auto made = [] {
        return texts("SELECT filename || ' ' || is_favorite || ' ' || play_time FROM user_roms");
    };

    await(provider->removeRomFolder(roms()));
    EXPECT_THAT(made(), IsEmpty());
    EXPECT_THAT(detected(), IsEmpty());

    // With a new provider over a reopened database, the favourite and the play time can only come
    // from what was stored when the folder was removed.
    reopen();
    restart();
    await(provider->addRomFolder(roms()));
    EXPECT_THAT(made(), ElementsAre("Loved.nes 1 3600"));
    EXPECT_THAT(detected(), testing::IsSupersetOf({"favorites", "nes"}));
}

TEST_F(ConfigProvider, AFolderRemovedDuringItsScanLeavesNoGames) {
    writeRom("nes/a.nes");
    auto adding = provider->addRomFolder(roms());
    bool removed = false;
    QObject::connect(&*provider, &ChangeNotifier::changed, [&] {
        // exchange returns the old value and sets the flag, so the removal is posted once however
        // often the signal comes. Queued, it runs from the event loop and not inside the scan's
        // own notification.
        if (provider->totalSystemsToScan() > 0 && !std::exchange(removed, true))
            QMetaObject::invokeMethod(
                &*provider, [&] { provider->removeRomFolder(roms()); }, Qt::QueuedConnection);
    });
    await(std::move(adding));
    EXPECT_EQ(count("user_roms"), 0);
    EXPECT_THAT(detected(), IsEmpty());
}

TEST_F(ConfigProvider, AFailedScanIsNotTakenForOneWithoutChanges) {
    writeRom("nes/a.nes");
    await(provider->addRomFolder(roms()));
    // A copy, which keeps the image version from before the rescan; the new game has to raise it
    // by one.
    const SystemModel nes = provider->detectedRealSystems().first();
    writeRom("nes/b.nes");
    EXPECT_EQ(await(provider->rescanSystemSilent(nes)), (ScanSummary{1, 0}));
    provider->refreshDetectedSystems();
    EXPECT_EQ(provider->detectedRealSystems().first().imageVersion, nes.imageVersion + 1);

    // Both games are stored now, so the rescan only rewrites their rows.
    refuse("UPDATE ON user_roms");
    // The summary carries the failure in its error. Counts alone could not tell a failed scan from
    // one that found no changes.
    EXPECT_EQ(await(provider->rescanSystemSilent(nes)).error, "disk full");
    await(provider->scanSystems());
    EXPECT_EQ(provider->scanStatus(), "Error scanning ROMs");
}

TEST_F(ConfigProvider, AScanEndsQuietlyWhenItsProviderOrDatabaseGoesAway) {
    writeRom("nes/a.nes");
    writeRom("snes/b.sfc");
    auto adding = provider->addRomFolder(roms());
    // The database is reopened beneath the waiting scan. Its task must still come to an end, with
    // neither the scanning nor the loading state left on.
    provider->reinitialize();
    await(std::move(adding));
    EXPECT_FALSE(provider->isScanning());
    EXPECT_FALSE(provider->isLoading());

    // With its folders and first system read ahead, a scan may write that system before it first waits; the
    // pause before the second is always a wait, so the provider always goes while something is left to write.
    auto scanning = provider->scanSystems();
    const int writtenBefore = count("user_roms");
    provider.reset();
    // The task outlives its provider, so it has to finish without it and write nothing more: the
    // count stays where it was before the reset.
    await(std::move(scanning));
    EXPECT_LT(writtenBefore, 2);
    EXPECT_EQ(count("user_roms"), writtenBefore);
}

TEST(SystemOrder, FollowsTheChosenFieldAfterTheLeadingSystems) {
    // The leading systems all and music stand among the others on purpose, and a has no launch
    // date.
    QList<SystemModel> systems{
        {.folderName = "a", .realName = "alpha", .manufacturer = "Zed", .type = "console"},
        {.folderName = "b",
         .realName = "Beta",
         .launchDate = "1990",
         .manufacturer = "acme",
         .type = "handheld"},
        {.folderName = "music"},
        {.folderName = "c",
         .realName = "gamma",
         .launchDate = "1995",
         .manufacturer = "Acme",
         .type = "console"},
        {.folderName = "all"},
    };
    // Each case sorts the list as the one before left it. A missing year counts as the latest: a
    // comes last ascending and first descending. Manufacturers are compared without regard to
    // case, so b and c tie on acme and their names decide, Beta before gamma. With the type added,
    // console puts c before b.
    const std::array<const char*, 3> cases[] = {
        {"alphabetical", "asc", "all music a b c"},
        {"year", "asc", "all music b c a"},
        {"year", "desc", "all music a c b"},
        {"manufacturer", "asc", "all music b c a"},
        {"manufacturer_type", "asc", "all music c b a"},
    };
    for (const auto& [field, order, expected] : cases) {
        sortSystems(systems, field, order);
        EXPECT_EQ(namesOf(systems).join(' '), expected) << field << ' ' << order;
    }
}

} // namespace
} // namespace lb::test
