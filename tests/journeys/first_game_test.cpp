#include "data/database_adapter.h"
#include "support/journey/bundle_process.h"
#include "support/stub_emulator.h"

#include <QElapsedTimer>

namespace lb::test {
namespace {

constexpr Milliseconds kLockOut = 400ms;
constexpr Milliseconds kPatience = 120s;

/// The real program and the real RetroArch, seen only through their windows, the log and the database.
class FirstGame : public testing::Test {
protected:
    void waitFor(const QString& what, const std::function<bool()>& condition) {
        if (waitUntil(condition, kPatience))
            return;
        bundle.screenshot("failure");
        throw std::runtime_error(("Gave up waiting for " + what + '\n' + sandbox.log()).toStdString());
    }

    /// Looks for `text` after whatever was found last, and moves on past it.
    bool logReaches(const QString& text) {
        const qsizetype found = sandbox.log().indexOf(text, logRead);
        if (found >= 0)
            logRead = found + text.size();
        return found >= 0;
    }

    void waitForLog(const QString& text) {
        waitFor(text, [&] { return logReaches(text); });
    }

    /// Every change of input layer starts the lock-out and is logged, so a quiet log means that it is over.
    void passLockOut() {
        QElapsedTimer quiet;
        QString log;
        waitFor("a quiet log", [&] {
            if (const QString now = sandbox.log(); std::exchange(log, now) != now || !quiet.isValid())
                quiet.start();
            return quiet.hasExpired(kLockOut.count());
        });
    }

    void press(const QString& key) {
        passLockOut();
        bundle.press(key);
    }

    /// Presses again while nothing comes of it: a busy machine hands keys over in bursts, which are
    /// debounced.
    void pressUntil(const QString& key, const QString& logText) {
        waitFor(logText, [&] {
            press(key);
            return waitUntil([&] { return logReaches(logText); }, 5s);
        });
    }

    void screenshot(const QString& name) {
        passLockOut();
        bundle.screenshot(name);
    }

    [[nodiscard]] QString stored(const QString& query) const {
        return DatabaseAdapter::openReadOnly(sandbox.userData("data.sqlite")).queryValue(query).toString();
    }

    void start() {
        bundle.start();
        ASSERT_TRUE(bundle.waitForWindow()) << bundle.standardError();
    }

    void quit() {
        bundle.closeWindow();
        EXPECT_EQ(bundle.waitForExit(), 0);
    }

    /// Starts what is selected, lets it run for a while, and closes RetroArch's window as a player would.
    void playAndQuit() {
        pressUntil("Return", "Session started");
        waitForLog("Game started");
        const QString totalTime = "SELECT SUM(play_time) FROM user_roms";
        const QString before = stored(totalTime);
        QString window;
        waitFor("RetroArch's window", [&] {
            window = runTool("xdotool", {"search", "--onlyvisible", "--name", "RetroArch Nestopia"});
            return !window.isEmpty();
        });
        waitFor("play time to be stored during the game", [&] { return stored(totalTime) != before; });

        runTool("wmctrl", {"-i", "-c", window});
        waitForLog("Process exited with code: 0");
        waitForLog("Popping layer: game_launch_dialog");
    }

    Sandbox sandbox;
    BundleProcess bundle{sandbox};
    qsizetype logRead = 0;
};

TEST_F(FirstGame, FromTheWizardToTheEmulatorAndBack) {
    sandbox.write("roms/nes/Amber Quest.nes", idleNesRom());
    sandbox.write("roms/nes/Brass Comet.nes", idleNesRom());
    sandbox.write("home/.config/retroarch/retroarch.cfg",
                  "audio_driver = null\nvideo_windowed_fullscreen = true\n");

    start();
    waitForLog("Pushing layer: setup_wizard");
    press("Return");
    pressUntil("Return", "Pushing layer: file_picker");
    press("slash");
    bundle.type(sandbox.path("roms").mid(1));
    press("Return");
    waitFor("the scan", [&] { return stored("SELECT COUNT(*) FROM user_roms") == "2"; });
    pressUntil("Return", "Popping layer: setup_wizard");
    waitFor("the systems", [&] { return sandbox.log().contains("Pushing layer: my_systems"); });

    press("Right");
    pressUntil("Return", "Loaded 2 games for nes");
    press("Down");
    playAndQuit();
    const QString played =
        "SELECT GROUP_CONCAT(filename) FROM user_roms WHERE play_time >= 10 AND last_played IS NOT NULL";
    EXPECT_EQ(stored(played), "Brass Comet.nes");

    waitForLog("Loaded 2 games for nes");
    screenshot("first_game_back");

    // The heart lands on whichever game is selected.
    press("y");
    const QString favorite = "SELECT filename FROM user_roms WHERE is_favorite";
    waitFor("a favourite", [&] { return !stored(favorite).isEmpty(); });
    EXPECT_EQ(stored(favorite), "Brass Comet.nes");
    quit();

    // After a restart the first card is that game.
    start();
    waitForLog("Starting Lanternbay...");
    waitForLog("Pushing layer: my_systems");
    playAndQuit();
    EXPECT_EQ(stored(played + " AND play_time >= 20"), "Brass Comet.nes");
    waitForLog("Database loaded");
    screenshot("first_game_recent");
    quit();
}

} // namespace
} // namespace lb::test
