/*
 * Checks where user data is kept and what must survive a move to another folder. The plain tests
 * prepare a sandbox and compare the paths that ConfigService and SqliteService report. The
 * Relocation tests start from a small library, run migrateData until it ends or is killed, and
 * then look at both sides: either the destination holds the data or the source is still complete
 * and in use. The services are reached through static calls, so the sandbox entered last decides
 * what they answer.
 */
#include "base/files.h"
#include "data/config_service.h"
#include "data/system_settings.h"
#include "data/user_data_location_service.h"
#include "platform/operating_system.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lb::test {
namespace {

using UserDataLocationService::setCustomPath;

TEST(UserDataFolder, LiesBesideTheProgramUnlessThatIsABuildTreeOrNotWritable) {
    const Sandbox sandbox;
    EXPECT_EQ(ConfigService::getUserDataPath(), sandbox.userData());

    // No folder can be made where a plain file has the name, so the path under the sandbox's home
    // takes over.
    sandbox.write("app/user-data", "a file is in the way");
    EXPECT_EQ(ConfigService::getUserDataPath(), sandbox.path("home/.local/share/lanternbay/user-data"));

    // For a program inside src/build the expected folder lies beside src, not beside the
    // executable.
    overrideExecutablePath(sandbox.path("src/build/linux/bundle/lanternbay"));
    EXPECT_EQ(ConfigService::getUserDataPath(), sandbox.path("user-data"));
}

TEST(UserDataFolder, AChosenFolderIsCreatedOrEverythingFallsBackTogether) {
    const Sandbox sandbox;
    // Comma, spaces, quotes and Japanese letters would expose a stored path that is split,
    // unquoted or re-encoded on the way.
    setCustomPath(sandbox.path("drive/my, \"data\" ゲーム"));
    EXPECT_EQ(ConfigService::getMediaPath(), sandbox.path("drive/my, \"data\" ゲーム/media"));
    EXPECT_TRUE(QFileInfo(sandbox.path("drive/my, \"data\" ゲーム")).isDir());

    // Nothing can be created below a plain file. Media and database are both checked because a
    // fallback of just one would split the data over two places.
    setCustomPath(sandbox.write("file") + "/below");
    EXPECT_EQ(ConfigService::getMediaPath(), sandbox.userData("media"));
    EXPECT_EQ(SqliteService::getDatabase().path(), sandbox.userData("data.sqlite"));
}

TEST(UserDataFolder, FollowsTheSandboxEnteredLast) {
    const TestLibrary first;
    first.addGame("nes", "First.nes");
    const TestLibrary second;
    EXPECT_EQ(TestLibrary::count("user_roms"), 0);

    // Going back to the first sandbox shows that its database is opened again with its one game,
    // and that HOME and the working directory, which belong to the whole process, follow too.
    for (const TestLibrary* entered : {&first, &second, &first}) {
        entered->enter();
        EXPECT_EQ(SqliteService::getDatabase().path(), entered->userData("data.sqlite"));
        EXPECT_EQ(TestLibrary::count("user_roms"), entered == &first ? 1 : 0);
        EXPECT_EQ(qEnvironmentVariable("HOME"), entered->path("home"));
        EXPECT_EQ(QDir::current(), QDir(entered->path()));
    }
}

TEST(UserDataFolder, PathTexts) {
    const Sandbox sandbox;
    qputenv("HOME", "/h");
    qunsetenv("USERPROFILE");
    // HOME fills in for the unset USERPROFILE, and just the first occurrence is replaced; the
    // second stays as text.
    EXPECT_EQ(ConfigService::resolvePath("{USERPROFILE}/{USERPROFILE}"), "/h/{USERPROFILE}");
    qputenv("USERPROFILE", "C:\\u");
    EXPECT_EQ(ConfigService::resolvePath("{USERPROFILE}|{HOME}"), "C:\\u|/h");

    // A root keeps its separator: without it "/" would be empty and "D:\" would become "D:", which
    // on Windows means the current directory of that drive.
    const std::pair<QString, QString> folders[] = {
        {"/", "/"}, {"D:\\", "D:\\"}, {"D:\\data\\", "D:\\data"}, {"/data/", "/data"}, {"/data", "/data"}};
    for (const auto& [picked, stored] : folders)
        EXPECT_EQ(UserDataLocationService::withoutTrailingSeparator(picked), stored);
}

class Relocation : public testing::Test, protected TestLibrary {
protected:
    Relocation() {
        startLog();
        addGame("nes", "Kept.nes", {{"is_favorite", 1}});
        // Percent, hash and space have a meaning in URLs, so a path wrongly handled as a URL would
        // miss this file.
        write("app/user-data/media/systems/logo 100% #1.png", "logo");
    }

    void moveTo(const QString& target, const QString& mediaFolder = ConfigService::getMediaPath()) {
        // The fraction is stored before the hook runs, so a hook that counts its own calls ends up
        // equal to fractions.size().
        const auto record = [this](double fraction, const QString&) {
            fractions.append(fraction);
            onProgress();
        };
        await(UserDataLocationService::migrateData(target, record, mediaFolder, userData()));
    }

    // Looks at the reported path, the database row and the file separately, since a half-finished
    // move could leave one of them right and another wrong.
    void expectNothingMoved() {
        EXPECT_EQ(ConfigService::getUserDataPath(), userData());
        EXPECT_EQ(count("user_roms WHERE is_favorite = 1"), 1);
        EXPECT_EQ(readFile(userData("media/systems/logo 100% #1.png")), "logo");
    }

    // Begins like the source's path without lying inside it.
    const QString destination = path("app/user-data's новый");
    QList<double> fractions;
    std::function<void()> onProgress = [] {};
};

TEST_F(Relocation, MovesEverythingAndLosesNothingWrittenMeanwhile) {
    createFolder(userData("themes/empty"));
    write("app/user-data/.hidden", "h");
    writeFileAtomically(destination + "/.hidden", "replaced");
    // This database has to be set aside as data.sqlite.saved instead of being overwritten. SQLite
    // finds a journal by the database's name plus "-wal", so the foreign journal below would be
    // read with the moved database if it stayed.
    writeFileAtomically(destination + "/data.sqlite", "another database");
    writeFileAtomically(destination + "/data.sqlite-wal", "another database's journal");
    // The logo path must be rewritten to the new folder, the background path must not. The latter
    // starts with the same characters as the source, "app/user-data", so comparing prefixes
    // without the following separator would spoil it.
    SqliteService::setSystemCustomImages("nes", destination + "/own.png",
                                         userData("media/systems/logo 100% #1.png"));
    // Adds one to play_time at every progress report. The total matches the number of reports at
    // the end only if no write made during the move was lost, not even the last.
    onProgress = [] { db().execute("UPDATE user_roms SET play_time = play_time + 1"); };

    moveTo(destination);

    EXPECT_EQ(db().path(), destination + "/data.sqlite");
    EXPECT_EQ(db().queryValue("SELECT play_time FROM user_roms WHERE is_favorite = 1").toInt(),
              fractions.size());
    const Row images = SqliteService::getSystemSettings("nes");
    EXPECT_EQ(readFile(images["custom_logo_path"].toString()), "logo");
    EXPECT_EQ(images["custom_background_path"].toString(), destination + "/own.png");
    EXPECT_EQ(readFile(destination + "/.hidden"), "h");
    EXPECT_EQ(readFile(destination + "/data.sqlite.saved"), "another database");
    EXPECT_TRUE(QFileInfo(destination + "/themes/empty").isDir());
    EXPECT_TRUE(readFile(destination + "/app.log").contains("Migration: source cleaned up"));
    // Qt also returns an empty list for a folder that does not exist, so the source folder itself
    // may stay or go.
    EXPECT_EQ(QDir(userData()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList());

    EXPECT_TRUE(std::ranges::is_sorted(fractions));
    EXPECT_GT(fractions.first(), 0);
    EXPECT_TRUE(fractions.contains(0.5));
    EXPECT_EQ(fractions.last(), 1.0);
}

TEST_F(Relocation, AProcessKilledAtAnyMomentLeavesOneCompleteCopyThatTheNextStartFinds) {
    db().execute("UPDATE user_roms SET play_time = 3600");
    SqliteService::setSystemCustomImages("nes", "", userData("media/systems/logo 100% #1.png"));
    for (int picture = 0; picture < 10; ++picture)
        write("app/user-data/media/nes/" + QString::number(picture), "art");

    // Each round lives a little longer than the last, until one gets through.
    int status = -1;
    // Lifetimes are microseconds and grow by a twelfth: 200, 216, 234 and so on, so that the kills
    // fall at many different points of the move.
    for (long lifetime = 200; status != 0; lifetime += lifetime / 12) {
        SCOPED_TRACE(lifetime);
        // An open SQLite connection must not be carried across a fork. Closing it also makes the
        // count below open the database anew, from whatever the killed move left behind.
        SqliteService::closeDatabase();
        const pid_t child = fork();
        if (child == 0) {
            // The microsecond part has to stay below a million: 1,500,000 becomes 1 second and
            // 500,000 microseconds. SIGALRM is not handled here, so it ends the child on the spot.
            const itimerval fuse{.it_value = {lifetime / 1'000'000, lifetime % 1'000'000}};
            setitimer(ITIMER_REAL, &fuse, nullptr);
            const auto ignore = [](double, const QString&) {};
            // The source is asked for anew in each round, because a child killed late may already
            // have switched to its destination.
            await(UserDataLocationService::migrateData(path("moved" + QString::number(lifetime)), ignore,
                                                       ConfigService::getMediaPath(),
                                                       ConfigService::getUserDataPath()));
            // Leaves without running destructors or exit handlers, which would otherwise clean up
            // the sandbox that the parent still uses.
            _exit(0);
        }
        waitpid(child, &status, 0);
        ASSERT_TRUE(status == 0 || WTERMSIG(status) == SIGALRM);

        ASSERT_EQ(count("user_roms WHERE is_favorite = 1 AND play_time = 3600"), 1);
        ASSERT_EQ(QDir(ConfigService::getMediaPath() + "/nes").entryList(QDir::Files).size(), 10);
        const QString logo = SqliteService::getSystemSettings("nes")["custom_logo_path"].toString();
        // A logo path into the other copy might still open for now, but would break once that copy
        // is deleted.
        ASSERT_TRUE(logo.startsWith(ConfigService::getMediaPath()));
        ASSERT_EQ(readFile(logo), "logo");
    }
    EXPECT_NE(ConfigService::getUserDataPath(), userData());
}

TEST_F(Relocation, CopiesWhatLinksLeadToAndDeletesOnlyTheLinks) {
    const QString outside = write("elsewhere/art.png", "art");
    QFile::link(path("elsewhere"), userData("linked"));
    // This link leads back into the folder being copied, so following it without a check would
    // never end.
    QFile::link(userData(), userData("media/loop"));
    QFile::link(path("nowhere"), userData("dangling"));

    moveTo(destination);

    EXPECT_EQ(readFile(destination + "/linked/art.png"), "art");
    EXPECT_EQ(readFile(outside), "art");
    // Qt lists a dangling link only with QDir::System; without that flag a leftover one would go
    // unnoticed.
    EXPECT_TRUE(QDir(userData()).isEmpty(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot));
}

TEST_F(Relocation, TakesAlongAMediaFolderThatLiesElsewhere) {
    const QString art = write("app/user-data-media/nes/art.png", "art");
    moveTo(destination, path("app/user-data-media"));
    EXPECT_EQ(readFile(destination + "/media/nes/art.png"), "art");
    EXPECT_FALSE(QFile::exists(art));
}

TEST_F(Relocation, RefusesADestinationThatLeadsIntoTheSource) {
    QFile::link(userData(), path("shortcut"));
    createFolder(path("trap"));
    // The trap folder itself lies outside the source, but its media entry leads back in, so
    // checking the destination's own path is not enough.
    QFile::link(userData("media"), path("trap/media"));

    for (const QString& target : {userData(), userData() + "/", userData("new/inner"), path("shortcut"),
                                  path("shortcut/new"), path("trap")}) {
        EXPECT_THROW(moveTo(target), Error) << target;
        expectNothingMoved();
    }
    // The refusal has to come before any folder is made for the target "new/inner".
    EXPECT_FALSE(QFile::exists(userData("new")));
}

TEST_F(Relocation, AFailureLeavesTheOldPlaceWholeAndInUse) {
    // A folder with the logo's name stands where the file should go, which makes the copy fail
    // partway.
    createFolder(path("blocked/media/systems/logo 100% #1.png"));
    EXPECT_THROW(moveTo(path("blocked")), Error);
    expectNothingMoved();

    // The copy succeeds, but the new folder cannot be stored.
    write("home/.config/lanternbay", "a file is in the way");
    EXPECT_THROW(moveTo(destination), Error);
    expectNothingMoved();

    EXPECT_THROW(await(UserDataLocationService::migrateData(path("unmade"), {}, {}, path("missing"))), Error);
    EXPECT_FALSE(QFile::exists(path("unmade")));
}

} // namespace
} // namespace lb::test
