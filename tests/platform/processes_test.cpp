#include "platform/processes.h"

#include "base/error.h"
#include "base/files.h"
#include "support/stub_emulator.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using enum OperatingSystem;

int exitCodeOf(const QFuture<int>& process) {
    return waitUntil([&] { return process.isFinished(); }) ? process.result() : 999;
}

TEST(Processes, StartsProgramsAndReportsHowTheyEnded) {
    const Sandbox sandbox;
    const QString shell = Processes::findExecutable("sh", Linux);
    EXPECT_EQ(exitCodeOf(Processes::start(shell, {"-c", "head -c 1000000 /dev/zero; exit 3"})), 3);
    EXPECT_EQ(exitCodeOf(Processes::start(shell, {"-c", "kill -9 $$"})), -9);
    EXPECT_THROW(Processes::start(sandbox.write("not-a-program"), {}), Error);

    EXPECT_EQ(Processes::findExecutable("sh", Windows), "");
    EXPECT_EQ(Processes::findExecutable("not-a-program", Linux), "");
    EXPECT_EQ(Processes::findExecutable(sandbox.path(), Linux), "");
}

TEST(Processes, LinuxFindsWholeNamesOfLivingProcesses) {
    const Sandbox sandbox;
    const StubEmulator emulator(sandbox, "bin/An (emulator) with a long name");
    const StubEmulator helper(sandbox, "bin/emu-helper");
    Processes::start(emulator.path(), {});
    const QFuture<int> helperExit = Processes::start(helper.path(), {});
    std::ignore = emulator.waitForStart() + helper.waitForStart();

    EXPECT_TRUE(await(Processes::isRunning("AN (EMULATOR) with a long name", Linux)));
    EXPECT_TRUE(await(Processes::isRunning("emu-helper", Linux)));
    EXPECT_FALSE(await(Processes::isRunning("emu", Linux)));
    helper.quit();
    EXPECT_EQ(exitCodeOf(helperExit), 0);
    EXPECT_FALSE(await(Processes::isRunning("emu-helper", Linux)));
}

TEST(Processes, WindowsAsksTheTaskList) {
    const Sandbox sandbox;
    qputenv("PATH", sandbox.path("bin").toUtf8());
    EXPECT_THROW(await(Processes::isRunning("emu.exe", Windows)), Error);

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
    EXPECT_EXIT(
        {
            Processes::start("/bin/sh", {"-c", "sleep 0.3; echo output && : > survived"});
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
    EXPECT_TRUE(waitUntil([&] { return QFile::exists(sandbox.path("survived")); }));
}

} // namespace
} // namespace lb::test
