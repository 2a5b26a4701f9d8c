/*
 * Checks the log file's exact text, its rotation by size, and the fallback to the console when the
 * file cannot be opened.
 */
#include "base/files.h"
#include "base/logger_service.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

TEST(Logger, WritesColouredLinesAndDropsDebugOnceTheFileIsOpen) {
    const Sandbox sandbox;
    sandbox.startLog();
    // A second start adds nothing: the expected text has one "Logger initialized" line.
    sandbox.startLog();
    LoggerService::d("hidden");
    LoggerService::w("größer");
    // An empty error text still gets its "ERROR: " label.
    LoggerService::e("failed", "");

    EXPECT_EQ(sandbox.log(),
              "\x1b[38;5;12m[I]\x1b[0m  Logger initialized with file output: " + sandbox.userData("app.log") +
                  "\n\x1b[38;5;208m[W]\x1b[0m  größer"
                  "\n\x1b[38;5;196m[E]\x1b[0m  failed  ERROR: \n");
}

TEST(Logger, RotatesOnlyAboveFiveMebibytes) {
    // The limit is 5 * 1024 * 1024 = 5,242,880 bytes, and a file of exactly that size stays.
    for (const auto& [size, rotates] : {std::pair{5'242'880, false}, {5'242'881, true}}) {
        const Sandbox sandbox;
        sandbox.write("app/user-data/app.log", QByteArray(size, 'x'));
        sandbox.write("app/user-data/app.log.old", "old");
        sandbox.startLog();

        // Without a rotation the old file keeps its three bytes, "old".
        EXPECT_EQ(readFile(sandbox.userData("app.log.old")).size(), rotates ? size : 3);
        EXPECT_EQ(sandbox.log().startsWith('x'), !rotates);
    }
}

TEST(Logger, KeepsTheConsoleAndTriesAgainAfterAFailure) {
    const Sandbox sandbox;
    // A plain file stands where the folder belongs, so no log can be created below it.
    const QString obstacle = sandbox.write("app/user-data");

    testing::internal::CaptureStdout();
    sandbox.startLog();
    LoggerService::d("still here");
    EXPECT_THAT(testing::internal::GetCapturedStdout(),
                testing::MatchesRegex("Error initializing file logger: .*\n\\[D\\]  still here\n"));

    QFile::remove(obstacle);
    sandbox.startLog();
    EXPECT_TRUE(sandbox.log().contains("Logger initialized"));
}

} // namespace
} // namespace lb::test
