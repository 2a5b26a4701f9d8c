/*
 * Lets a test crash a forked copy of itself at a chosen SQL statement, so that the parent can then
 * look at what the database kept.
 */
#include "support/child_process.h"

#include "data/sqlite_service.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace lb::test {

bool survivesInChild(const std::function<void()>& work) {
    // An SQLite connection must not be carried across a fork, so the child has to open its own.
    SqliteService::closeDatabase();
    const pid_t child = fork();
    if (child == 0) {
        // An exception must not carry the copy on into the remaining tests.
        [&]() noexcept { work(); }();
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Being killed is an expected end; any other, such as the abort after an exception, fails the
    // test.
    EXPECT_TRUE(status == 0 || WTERMSIG(status) == SIGKILL) << status;
    return status == 0;
}

void dieAfterStatements(int count) {
    static std::atomic<int> statementsToLive;
    statementsToLive = count;
    const auto watch = +[](sqlite3* connection, const char**, const sqlite3_api_routines*) {
        const auto countDown = [](unsigned, void*, void*, void*) {
            // With a count of 2, two statements see 2 and 1 and run; the third sees 0 and kills
            // the process as it starts.
            return statementsToLive-- ? 0 : raise(SIGKILL);
        };
        return sqlite3_trace_v2(connection, SQLITE_TRACE_STMT, countDown, nullptr);
    };
    // SQLite calls the hook for connections opened later; one that is already open is not counted.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watch));
}

} // namespace lb::test
