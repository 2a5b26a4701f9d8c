#include "online/updates/update_scripts.h"

#include "base/error.h"
#include "base/files.h"
#include "support/test_support.h"

#include <QCoreApplication>
#include <QProcess>

namespace lb::test {
namespace {

using testing::HasSubstr;

class ShellUpdateScripts : public testing::Test {
protected:
    ShellUpdateScripts() {
        // Returns at once, so the pauses between the attempts cost the test no time.
        writeProgram("bin/sleep", "");
        // Instead of opening a window, keeps a copy of the file that it was asked to show.
        writeProgram("bin/xdg-open", "cp \"$1\" shown");
        // Put in front, so that the scripts find these two before the system's own; the other
        // tools still come from the old path.
        qputenv("PATH", sandbox.path("bin").toUtf8() + ':' + qgetenv("PATH"));

        writeProgram(name + " work/new/lanternbay", "touch restarted");
        // A copy that names the files by a plain * would leave out this hidden one.
        sandbox.write(name + " work/new/data/.hidden", "new");
        sandbox.write(name + "/lanternbay", "old");
        sandbox.write(name + "/user-data/save", "mine");
    }

    void writeProgram(const QString& path, const QByteArray& body) {
        // The rights are set after writing, since the file is made read-only for its owner.
        QFile::setPermissions(sandbox.write(path, "#!/bin/sh\n" + body), QFile::ReadOwner | QFile::ExeOwner);
    }

    // Writes the scripts for the given process and starts the first. With 0 there is no process to
    // wait for; with the test's own number the application seems to be still running.
    void run(qint64 processId) {
        const QString folder = sandbox.path(name);
        const auto command = UpdateScripts::write(
            {folder + " work", folder + " work/new", folder, processId, folder + " work"},
            OperatingSystem::Linux);
        ASSERT_EQ(QProcess::execute(command.program, command.arguments), 0);
    }

    Sandbox sandbox;
    // Quotes of both kinds, two ways to run a command, and signs with a meaning to a shell. If the
    // quoting failed, the file named injected would appear.
    const QString name = "It's $(touch injected) `true` & \"100%1\" \\!*";
};

TEST_F(ShellUpdateScripts, CopyRestartAndRemoveThemselvesAndTheUpdateWhateverThePathsHold) {
    run(0);

    const QDir work(sandbox.path(name + " work"));
    // The work goes on after the first script has returned, and removing the folder is its last
    // trace, so both signs are waited for.
    ASSERT_TRUE(waitUntil([&] { return QFile::exists("restarted") && !work.exists(); }));
    EXPECT_EQ(readFile(sandbox.path(name + "/data/.hidden")), "new");
    EXPECT_EQ(readFile(sandbox.path(name + "/user-data/save")), "mine");
    EXPECT_FALSE(QFile::exists("injected"));
}

TEST_F(ShellUpdateScripts, GiveUpAndShowTheLogWhileTheApplicationStillRuns) {
    run(QCoreApplication::applicationPid());

    // The copy creates the file before it fills it, so its mere existence would be too early a
    // sign.
    ASSERT_TRUE(waitUntil([] { return QFileInfo("shown").size() > 0; }));
    EXPECT_EQ(readFile("shown").count("Attempt "), 5);
    EXPECT_TRUE(
        readFile("shown").contains("CRITICAL ERROR: Update synchronization failed after 5 attempts."));
    // Nothing may be copied over a program that is still running.
    EXPECT_EQ(readFile(sandbox.path(name + "/lanternbay")), "old");
    EXPECT_TRUE(QFile::exists(sandbox.path(name + " work/update_xcopy.log")));
}

// Wine runs these in the journeys, but does not know the real interpreter's rules for "!" and "^".
TEST(BatchUpdateScripts, EscapeWhatTheInterpreterWouldRead) {
    const auto compose = [](const QString& work, const QString& installation) {
        const auto [first, second] =
            UpdateScripts::compose({work, work + "/new", installation}, OperatingSystem::Windows);
        return std::pair(first.text.toStdString(), second.text.toStdString());
    };

    EXPECT_EQ(compose("C:/T", "D:/App").first, "@echo off\nstart /min cmd /c \"C:\\T\\update_stage2.bat\"\n");

    // In the first script, the & in the path calls for carets around the quotes. In the second, %
    // is doubled and ! gets a caret; the caret of the path is doubled in the copy command, which
    // also holds a !, but stays single in the log's path, which holds none.
    const auto [first, second] = compose("C:/R&D^", "D:/100%1 fun!");
    EXPECT_THAT(first, HasSubstr(R"(cmd /c ^""C:\R&D^\update_stage2.bat"^")"));
    EXPECT_THAT(second,
                HasSubstr(R"(/Q "C:\R&D^^\new" "D:\100%%1 fun^!" >> "C:\R&D^\update_xcopy.log" 2>&1)"));
    EXPECT_THAT(second, HasSubstr(R"(start "" "D:\100%%1 fun^!\lanternbay.exe")"));

    // Code page 65001 is UTF-8. It has to be chosen before the first line that holds the path, or
    // the é would be misread.
    EXPECT_THAT(compose("C:/T", "D:/José").second,
                testing::StartsWith("@echo off\nchcp 65001 >nul\nsetlocal"));
    // A quote in a path would end the quoted part and let the rest run as a command, so it is
    // refused and not escaped.
    EXPECT_THROW(compose("C:/T", "D:/\" & calc"), Error);
}

} // namespace
} // namespace lb::test
