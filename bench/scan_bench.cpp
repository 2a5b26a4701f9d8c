#include "bench/support/large_library.h"
#include "bench/support/measuring.h"
#include "library/sqlite_config_provider.h"

#include <QCoreApplication>
#include <QProcess>

namespace lb::bench {
namespace {

void runFind(const QString& folder) {
    QProcess find;
    find.setStandardOutputFile(QProcess::nullDevice());
    find.start("find", {folder, "-type", "f"});
    ASSERT_TRUE(find.waitForFinished());
}

/// Until every row is in the main file, as the yardstick's are: the scan ends while a worker still folds the
/// journal of its last system, and a fold already under way leaves this one busy.
void foldEverything(DatabaseAdapter& db) {
    for (;;) {
        const Row result = db.queryRow("PRAGMA wal_checkpoint(PASSIVE)").value_or(Row());
        if (result.value("busy").toInt() == 0 && result.value("log") == result.value("checkpointed"))
            return;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
}

/// A full scan, less its deliberate pauses.
double scanTime(SqliteConfigProvider& provider) {
    const double total = millisecondsOf([&] {
        QCoro::waitFor(provider.scanSystems());
        foldEverything(SqliteService::getDatabase());
    });
    EXPECT_EQ(LargeLibrary::count("user_roms"), LargeLibrary::kGames);
    const Milliseconds pauses =
        SqliteConfigProvider::kPauseBetweenSystems * (provider.totalSystemsToScan() - 1);
    return total - static_cast<double>(pauses.count());
}

TEST(Scan, FiftyThousandFiles) {
    const LargeLibrary library;
    SqliteConfigProvider provider;
    provider.initialize();
    QCoro::waitFor(provider.addRomFolder(library.roms(), false));

    std::vector<double> yardstick, firstScan, rescan;
    for (int round = 0; round < kRounds; ++round) {
        library.forgetRows();
        yardstick.push_back(millisecondsOf([&] {
            runFind(library.roms());
            library.insertRows();
            // A scan is timed until its rows are in the main file, so this is too.
            library.db().execute("PRAGMA wal_checkpoint(PASSIVE)");
        }));
        library.forgetRows();
        firstScan.push_back(scanTime(provider));
        rescan.push_back(scanTime(provider));
    }
    report("first scan / find and one transaction of inserts", median(firstScan), median(yardstick), 1.2);
    report("rescan / first scan", median(rescan), median(firstScan), 1);
}

} // namespace
} // namespace lb::bench
