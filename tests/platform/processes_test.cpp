/*
 * Starts real shell commands and stub programs to check how they are found, how their endings are
 * reported, and what becomes of their output and environment. Lookups take the operating system as
 * an argument, so the Windows rules are tested on Linux as well, with a script in place of
 * tasklist. Environment variables belong to the whole process: what a test sets is seen by the
 * lookups and programs that follow.
 */
#include "platform/processes.h"

#include "base/error.h"
#include "base/files.h"
#include "platform/program_output.h"
#include "platform/software_drawing.h"
#include "support/stub_emulator.h"
#include "support/test_support.h"

#include <QDir>
#include <QThread>

namespace lb::test {
namespace {

using enum OperatingSystem;

// The value 999 means that the process did not end within the wait. Exit codes go from 0 to 255
// and signals are reported as negative numbers, so no real ending can be mistaken for it.
int exitCodeOf(const QFuture<int>& process) {
    return waitUntil([&] { return process.isFinished(); }) ? process.result() : 999;
}

TEST(Processes, StartsProgramsAndReportsHowTheyEnded) {
    const Sandbox sandbox;
    const QString shell = Processes::findExecutable("sh", Linux);
    // A million bytes are more than a Linux pipe holds by default, so a program writing to a pipe
    // that nobody reads would hang here instead of ending with 3.
    EXPECT_EQ(exitCodeOf(Processes::start(shell, {"-c", "head -c 1000000 /dev/zero; exit 3"})), 3);
    // The shell kills itself, $$ being its own process id, and signal 9 is reported as -9.
    EXPECT_EQ(exitCodeOf(Processes::start(shell, {"-c", "kill -9 $$"})), -9);
    EXPECT_THROW(Processes::start(sandbox.write("not-a-program"), {}), Error);

    EXPECT_EQ(Processes::findExecutable("sh", Windows), "");
    EXPECT_EQ(Processes::findExecutable("not-a-program", Linux), "");
    // Folders usually carry the execute permission too, so that alone must not make one a program.
    EXPECT_EQ(Processes::findExecutable(sandbox.path(), Linux), "");
}

// Debian installs most emulators in /usr/games, which a session started without a desktop's PATH (a
// display manager's, root's) lacks; a program of the same name on PATH still comes first.
TEST(Processes, ABareNameIsFoundInTheGamesFolderAfterPath) {
    const Sandbox sandbox;
    const QStringList games = QDir("/usr/games").entryList(QDir::Files | QDir::Executable);
    if (games.isEmpty())
        GTEST_SKIP() << "no program in /usr/games";
    const QString game = games.first();
    QFile own(sandbox.write("bin/" + game, "#!/bin/sh\n"));
    own.setPermissions(own.permissions() | QFile::ExeOwner);

    qputenv("PATH", "/usr/bin:/bin");
    EXPECT_EQ(Processes::findExecutable(game, Linux), "/usr/games/" + game);
    EXPECT_EQ(Processes::findExecutable(game, Windows), "");
    qputenv("PATH", sandbox.path("bin").toUtf8() + ":/usr/bin:/bin");
    EXPECT_EQ(Processes::findExecutable(game, Linux), own.fileName());
}

TEST(Processes, KeepTheLastLinesThatAProgramPrintsAndNoFileOfThem) {
    const Sandbox sandbox;
    const FrozenClock frozen;
    const QString shell = Processes::findExecutable("sh", Linux);
    const auto output = std::make_shared<ProgramOutput>();
    const QString name = output->path();
    // The doubled backslashes leave \n for printf to interpret, which prints an empty line and one
    // of blanks. Neither counts as a line below, and the blanks before three are trimmed.
    const QString script = "echo one; echo two >&2; printf '\\n   \\n'; echo '  three'; exit 4";
    EXPECT_EQ(exitCodeOf(Processes::start(shell, {"-c", script}, output)), 4);
    EXPECT_FALSE(QFile::exists(name));
    EXPECT_EQ(output->lastLines(2), "two\nthree");
    EXPECT_EQ(output->lastLines(9), "one\ntwo\nthree");

    // Only the end of a long output is read, and the file is emptied once it has grown large.
    const auto talkative = std::make_shared<ProgramOutput>();
    // This prints 588,900 bytes, which is large enough to be emptied once the clock has moved on
    // by 10 s, unlike the few bytes of the first output.
    EXPECT_EQ(exitCodeOf(Processes::start(shell, {"-c", "seq 100000; echo last"}, talkative)), 0);
    EXPECT_EQ(talkative->lastLines(2), "100000\nlast");
    Clock::advance(10s);
    EXPECT_EQ(talkative->lastLines(2), "");
    EXPECT_EQ(output->lastLines(1), "three") << "a short output is left alone";
}

// The limit on the drawing threads is the application's own: an emulator drawing without a graphics card
// takes the threads that the user gave it, or as many as it likes.
TEST(Processes, ProgramsGetTheUsersDrawingThreadsNotTheApplicationsLimit) {
    const QString shell = Processes::findExecutable("sh", Linux);
    const QByteArray spared = qgetenv("LP_NUM_THREADS");
    const auto threadsOfAProgram = [&] {
        const auto output = std::make_shared<ProgramOutput>();
        // The shell prints none only if the variable is unset, so one that is set but empty does
        // not pass for it.
        exitCodeOf(Processes::start(shell, {"-c", "echo \"${LP_NUM_THREADS-none}\""}, output));
        return output->lastLines(1);
    };

    qputenv("LP_NUM_THREADS", "3");
    limitSoftwareDrawingThreads();
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), "3");
    EXPECT_EQ(threadsOfAProgram(), "3");

    qunsetenv("LP_NUM_THREADS");
    limitSoftwareDrawingThreads();
    // With more than 8 ideal threads the application limits itself to 8; otherwise the variable
    // stays unset, which reads as empty. The started program must see none in both cases.
    EXPECT_EQ(qgetenv("LP_NUM_THREADS"), QThread::idealThreadCount() > 8 ? "8" : "");
    EXPECT_EQ(threadsOfAProgram(), "none");

    // A null value means that the variable was unset at the start, so it is removed again and not
    // set to an empty string.
    if (spared.isNull())
        qunsetenv("LP_NUM_THREADS");
    else
        qputenv("LP_NUM_THREADS", spared);
    EXPECT_EQ(threadsOfAProgram(), spared.isNull() ? "none" : spared);
}

TEST(Processes, LinuxFindsWholeNamesOfLivingProcesses) {
    const Sandbox sandbox;
    // Linux cuts a process's short name to 15 characters and puts it in brackets in the stat file
    // under /proc. This name is longer and has blanks and brackets of its own, so a search relying
    // on either would miss it.
    const StubEmulator emulator(sandbox, "bin/An (emulator) with a long name");
    const StubEmulator helper(sandbox, "bin/emu-helper");
    Processes::start(emulator.path(), {});
    const QFuture<int> helperExit = Processes::start(helper.path(), {});
    std::ignore = emulator.waitForStart() + helper.waitForStart();

    EXPECT_TRUE(await(Processes::isRunning("AN (EMULATOR) with a long name", Linux)));
    EXPECT_TRUE(await(Processes::isRunning("emu-helper", Linux)));
    EXPECT_FALSE(await(Processes::isRunning("emu", Linux)));
    helper.quit();
    // The exit is awaited first, so the helper has ended before it is looked for again.
    EXPECT_EQ(exitCodeOf(helperExit), 0);
    EXPECT_FALSE(await(Processes::isRunning("emu-helper", Linux)));
}

TEST(Processes, WindowsAsksTheTaskList) {
    const Sandbox sandbox;
    qputenv("PATH", sandbox.path("bin").toUtf8());
    // PATH leads to no tasklist yet, and that must throw instead of passing for an answer that the
    // program is not running.
    EXPECT_THROW(await(Processes::isRunning("emu.exe", Windows)), Error);

    // The script notes its arguments, each followed by a bar, and prints the same line whatever it
    // is asked. So other.exe has to be turned down by reading the output, and My Emu.EXE matched
    // without regard to case.
    const QString taskList = sandbox.write("bin/tasklist", R"(#!/bin/sh
printf '%s|' "$@" > asked
echo 'my emu.exe   4242 Console')");
    QFile::setPermissions(taskList, QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_TRUE(await(Processes::isRunning("My Emu.EXE", Windows)));
    EXPECT_EQ(readFile(sandbox.path("asked")), "/FI|IMAGENAME eq My Emu.EXE|/NH|");
    EXPECT_FALSE(await(Processes::isRunning("other.exe", Windows)));
}

TEST(ProcessesDeathTest, AProgramOutlivesTheApplication) {
    const Sandbox sandbox;
    // The block runs in a child process that leaves through _Exit while both shells still sleep.
    // Each file is created only if the echo before it succeeded, so output that broke when the
    // application ended would leave its file missing.
    EXPECT_EXIT(
        {
            Processes::start("/bin/sh", {"-c", "sleep 0.3; echo output && : > survived"});
            Processes::start("/bin/sh", {"-c", "sleep 0.3; echo output >&2 && : > kept-talking"},
                             std::make_shared<ProgramOutput>());
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(sandbox.path("survived")); }));
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(sandbox.path("kept-talking")); }));
}

} // namespace
} // namespace lb::test
