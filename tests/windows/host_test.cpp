// The real Windows host, under Wine, with the test engine of support/win32 in place of the application.

#include "base/app_info.h"
#include "base/files.h"
#include "support/test_support.h"
#include "support/win32/test_engine_messages.h"
#include "support/wine.h"

#include <filesystem>

namespace lb::test {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::IsSupersetOf;

constexpr unsigned kWmClose = 0x10;
constexpr unsigned kWmFontChange = 0x1d;

// Gives each test its own copy of the program and its own log. A test either calls start(), which
// leaves the program running in `host` for probing, or wine.run(), which also gives its exit code.
class WindowsHost : public testing::Test {
protected:
    WindowsHost() {
        // A copy, so that a test may delete parts of it, as FailsWithoutAnEngine does with app.so,
        // without touching the build.
        std::filesystem::copy(built("test-bundle").toStdString(), sandbox.path("app").toStdString(),
                              std::filesystem::copy_options::recursive);
    }

    ~WindowsHost() override {
        // A failed ASSERT can leave the program running, so it is ended here, before the sandbox
        // it runs from is destroyed.
        host.kill();
        host.waitForFinished();
    }

    static QString built(const QString& name) { return sourcePath("build/windows/" + name); }

    /// The rest of each line of the engine's log that begins with `start`.
    QStringList logged(const QString& start = {}) const {
        QStringList lines;
        if (QFile::exists(log))
            for (const QString& line : QString::fromUtf8(readFile(log)).split('\n', Qt::SkipEmptyParts))
                if (line.startsWith(start))
                    lines << line.mid(start.size());
        return lines;
    }

    [[nodiscard]] bool waitForLog(const QString& start) const {
        return waitUntil([&] { return !logged(start).isEmpty(); }, 60s);
    }

    [[nodiscard]] bool start(const QStringList& arguments = {}) {
        // A "running" left by an earlier run would satisfy the wait below at once.
        QFile::remove(log);
        wine.start(host, QStringList(program) + arguments);
        return waitForLog("running");
    }

    int exitCode() { return host.waitForFinished(60'000) ? host.exitCode() : -1; }

    QStringList probe(const QStringList& arguments) const {
        return wine.run(QStringList(built("probe.exe")) + arguments).output.split('\n', Qt::SkipEmptyParts);
    }

    // The answer is the first line the probe prints; no output, or no number in it, reads as 0.
    int send(unsigned message, int wparam = 0) const {
        return probe({"send", QString::number(message), QString::number(wparam)}).value(0).toInt();
    }

    /// Waits until all these things hold of the window.
    testing::AssertionResult windowComesTo(const QStringList& facts) const {
        QStringList seen;
        // Each try overwrites `seen`, so a failure shows the last state probed. Other facts may be
        // present too, in any order.
        if (waitUntil([&] { return testing::Value(seen = probe({"window"}), IsSupersetOf(facts)); }))
            return testing::AssertionSuccess();
        return testing::AssertionFailure() << seen.join("; ");
    }

    // Members are built in this order and destroyed in reverse; the others take their paths from
    // the sandbox, so it comes first.
    const Sandbox sandbox;
    const Wine wine{sandbox};
    const QString program = Wine::windowsPath(sandbox.path("app/lanternbay.exe"));
    const QString log = sandbox.path("engine.log");
    QProcess host;
};

TEST_F(WindowsHost, StartsTheEngineInOrderAndEndsWithItsWindow) {
    ASSERT_TRUE(start({"two words", "", "--größe=🎮"}));
    send(kWmFontChange);
    send(kWmClose);

    EXPECT_EQ(exitCode(), 0);
    EXPECT_THAT(
        logged().mid(2), // After the window and the console, which have their own tests.
        ElementsAre("single-threaded apartment", "project data/assets data/icudtl.dat data/app.so default",
                    "argument [two words]", "argument []", "argument [--größe=🎮]", "plugin battery",
                    "plugin localization", "plugin secure_storage", "plugin fullscreen",
                    "plugin video_playback", "plugin gamepads", "plugin permissions", "plugin screen_info",
                    "plugin url_opener", "plugin window_manager", "running", "fonts reloaded", "shut down"));
}

TEST_F(WindowsHost, FailsWithoutAnEngine) {
    // Nothing clears the log between these two runs, so the counts below cover both: two "project"
    // lines but one "shut down".
    for (const char* fault : {"controller", "view"}) {
        qputenv("TEST_ENGINE_FAULT", fault);
        EXPECT_EQ(wine.run({program}).exitCode, 1) << fault;
    }
    EXPECT_EQ(logged("project ").size(), 2);
    EXPECT_EQ(logged("shut down").size(), 1);
    EXPECT_THAT(logged("argument") + logged("plugin") + logged("running"), IsEmpty());

    // The library is bound at load time, so without it the program does not even begin.
    QFile::remove(sandbox.path("app/data/app.so"));
    // The host itself returned 1 for the failures above, so a greater code tells this one apart.
    EXPECT_GT(wine.run({program}).exitCode, 1);
}

TEST_F(WindowsHost, ScalesItsPlaceToTheMonitor) {
    // With this fault the program ends by itself, yet it has logged its window's place by then.
    qputenv("TEST_ENGINE_FAULT", "controller");
    for (const char* dpi : {"", "120", "144", "110"}) {
        qputenv("TEST_ENGINE_DPI", dpi);
        wine.run({program});
    }
    // Places and sizes scale by dpi/96 and fractions are dropped: at 110, 100 becomes 114.58 and
    // so 114, and 1280x720 becomes 1466x825.
    EXPECT_THAT(logged("window at "),
                ElementsAre("100,100 1280x720 with icon", "125,125 1600x900 with icon",
                            "150,150 1920x1080 with icon", "114,114 1466x825 with icon"));
}

TEST_F(WindowsHost, ViewFollowsTheSizeAndGetsTheKeyboard) {
    ASSERT_TRUE(start());
    EXPECT_TRUE(windowComesTo({"maximised", "filled by the view", "view has the focus"}));

    // The window leaves the maximised state first, since a window manager may ignore a new size
    // until then.
    QProcess::execute("wmctrl", {"-F", "-r", "Lanternbay", "-b", "remove,maximized_vert,maximized_horz"});
    ASSERT_TRUE(waitUntil([&] { return !probe({"window"}).contains("maximised"); }));
    QProcess::execute("wmctrl", {"-F", "-r", "Lanternbay", "-e", "0,50,50,800,500"});
    EXPECT_TRUE(windowComesTo({"client 0,0 800x500", "filled by the view", "view has the focus"}));

    // The key goes to whatever has the focus, so the view must have kept it through the resize.
    QProcess::execute("xdotool", {"key", "k"});
    EXPECT_TRUE(waitForLog("typed k"));

    QProcess::execute("wmctrl", {"-F", "-c", "Lanternbay"});
    EXPECT_EQ(exitCode(), 0);
}

TEST_F(WindowsHost, SleepsUntilThereIsWorkAndNeverStarvesTheEngine) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(windowComesTo({"view has the focus"}));

    // No message comes in this second: only the deadline can wake the loop. A spinning one would make
    // thousands of turns.
    const int before = send(kCountServices);
    send(kScheduleWork, 1000);
    EXPECT_TRUE(waitForLog("work done"));
    // send() gives 0 when nothing answers, so this shows that the count to compare with is real.
    EXPECT_GT(before, 0);
    EXPECT_LT(send(kCountServices) - before, 300);

    send(kFlood, 500);
    ASSERT_TRUE(waitForLog("services in flood"));
    EXPECT_GE(logged("services in flood ").first().toInt(), 499);
}

TEST_F(WindowsHost, ApplicationControlsFullScreenAndExit) {
    ASSERT_TRUE(start());
    ASSERT_TRUE(windowComesTo({"maximised", "view has the focus"}));

    EXPECT_EQ(send(kSetFullscreen, true), 1);
    EXPECT_TRUE(windowComesTo({"client 0,0 2048x1152", "filled by the view"}));
    EXPECT_EQ(send(kSetFullscreen, false), 0);
    // Leaving full screen has to bring back the maximised state from before, not just the title
    // bar.
    EXPECT_TRUE(windowComesTo({"maximised", "has a title bar", "filled by the view"}));

    send(kExit);
    EXPECT_EQ(exitCode(), 0);
    EXPECT_THAT(logged(), Contains("shut down"));
}

TEST_F(WindowsHost, OpensAConsoleOnlyForADebuggerWithoutOne) {
    qputenv("TEST_ENGINE_FAULT", "controller");
    const std::pair<const char*, QStringList> starts[] = {
        {"plain", {"of 0"}},
        {"console", {"of 2"}},
        {"console+debugger", {"of 2"}},
        {"debugger", {"shows out,err", "of 1"}},
    };
    for (const auto& [how, console] : starts) {
        // Each case compares the whole list, so the lines of the one before must go.
        QFile::remove(log);
        probe({"start", how, program});
        EXPECT_EQ(logged("console "), console) << how;
    }
}

TEST_F(WindowsHost, CarriesItsVersionAndIcons) {
    const QString build = QString::number(AppInfo::buildNumber());
    const QString version = AppInfo::version() + '+' + build;

    EXPECT_THAT(probe({"resources", program}),
                ElementsAre(AppInfo::version() + '.' + build, "FileVersion " + version,
                            "ProductVersion " + version, "ProductName Lanternbay",
                            "OriginalFilename lanternbay.exe", "6 icons"));
}

TEST_F(WindowsHost, ClassesKeepTheirContracts) {
    // The output must match exactly, so one extra line from the checks fails the test.
    EXPECT_EQ(wine.run({built("checks.exe")}).output, "done\n");
}

} // namespace
} // namespace lb::test
