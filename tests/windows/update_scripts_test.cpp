// Wine's interpreter has no "timeout", so the attempts follow each other without a pause; it reads no "^"
// under delayed expansion, and its "chcp 65001" fails, so paths with "!" or outside ASCII are not tried;
// and it stops at "(goto)", so the second script stays behind. The rest runs, from the start of the first.

#include "online/updates/update_scripts.h"

#include "base/files.h"
#include "support/test_support.h"
#include "support/wine.h"

namespace lb::test {
namespace {

class BatchUpdate : public testing::Test {
protected:
    BatchUpdate() {
        // Any program that stays open will do as the new version.
        sandbox.write("R&D temp/new/lanternbay.exe",
                      readFile(sandbox.path("wine/drive_c/windows/notepad.exe")));
        sandbox.write("R&D temp/new/data/app.dll", "new");
        sandbox.write(installation + "/user-data/save", "mine");
    }

    /// The exit code of the program that starts the first script.
    int run(const QString& payload) {
        const auto path = [&](const QString& name) { return "Z:" + sandbox.path(name); };
        const auto [first, second] = UpdateScripts::compose(
            {path("R&D temp"), path(payload), path(installation), 0, path("R&D temp/new")},
            OperatingSystem::Windows);
        sandbox.write("R&D temp/update_stage1.bat", first.text.toUtf8());
        sandbox.write("R&D temp/update_stage2.bat", second.text.toUtf8());
        // As the application starts it: Windows is to find the interpreter and keep the "&" in its place.
        const QString stageOne = Wine::windowsPath(sandbox.path("R&D temp/update_stage1.bat"));
        return wine.run({sourcePath("build/windows/probe.exe"), "launch", '"' + stageOne + '"'}).exitCode;
    }

    /// Fails with what Windows runs and what the log holds, since the log is all the scripts leave.
    testing::AssertionResult waitForProgram(const QString& name) {
        QString programs;
        if (waitUntil(
                [&] {
                    programs = wine.run({"wmic", "process", "get", "name"}).output.remove(QChar());
                    return programs.contains(name);
                },
                60s))
            return testing::AssertionSuccess();
        const QString file = sandbox.path("R&D temp/update_xcopy.log");
        return testing::AssertionFailure()
               << name.toStdString()
               << " is not running. Windows runs: " << programs.simplified().toStdString()
               << "\nThe log: " << (QFile::exists(file) ? log().toStdString() : "none");
    }

    QByteArray log() const { return readFile(sandbox.path("R&D temp/update_xcopy.log")); }

    const Sandbox sandbox;
    const Wine wine{sandbox};
    const QString installation = "Games & 100%1 (more)";
};

TEST_F(BatchUpdate, CopiesRestartsAndCleansUp) {
    sandbox.write(installation + "/data/app.dll", "old");
    ASSERT_EQ(run("R&D temp/new"), 0);

    ASSERT_TRUE(waitForProgram("lanternbay.exe"));
    EXPECT_TRUE(log().contains("Update successfully applied."));
    EXPECT_EQ(readFile(sandbox.path(installation + "/data/app.dll")), "new");
    EXPECT_EQ(readFile(sandbox.path(installation + "/user-data/save")), "mine");
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(sandbox.path("R&D temp/update_stage1.bat")); }));
    EXPECT_TRUE(waitUntil([&] { return !QFile::exists(sandbox.path("R&D temp/new")); }));
}

TEST_F(BatchUpdate, ShowsItsLogAfterFiveFailedCopies) {
    ASSERT_EQ(run("missing"), 0);

    ASSERT_TRUE(waitForProgram("notepad.exe"));
    EXPECT_EQ(log().count("Attempt "), 5);
    EXPECT_TRUE(log().contains("CRITICAL ERROR: Update synchronization failed after 5 attempts."));
    EXPECT_FALSE(log().contains("successfully"));
    EXPECT_TRUE(QFile::exists(sandbox.path("R&D temp/new/lanternbay.exe")));
}

} // namespace
} // namespace lb::test
