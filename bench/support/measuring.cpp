/*
 * Provides the clocks, the memory reading, the median and the printed ratio that the benchmarks
 * share, and lifts the limit on drawing threads before the first test runs.
 */
#include "bench/support/measuring.h"

#include "base/files.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace lb::bench {
namespace {

/// The tests spare the machine by drawing on two threads. Here every window draws as it would for a user.
class UnsparedMachine : public testing::Environment {
    void SetUp() override { qunsetenv("LP_NUM_THREADS"); }
};

// Initialised before `main`, so that the environment is registered before the tests run.
// GoogleTest owns and deletes it.
const testing::Environment* const machine = testing::AddGlobalTestEnvironment(new UnsparedMachine);

} // namespace

double millisecondsOf(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

double processorMilliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<double>(time.tv_sec) * 1e3 + static_cast<double>(time.tv_nsec) / 1e6;
}

double residentMegabytes(qint64 processId) {
    const QString process = processId ? QString::number(processId) : QString("self");
    // The second field of `statm` is the resident size in pages: 25,600 pages of 4,096 bytes make
    // 100 megabytes.
    const double pages = readFile("/proc/" + process + "/statm").split(' ').value(1).toDouble();
    return pages * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// Sorts its own copy. An even count gives the upper of the two middle samples, so 1, 2, 3, 4 gives
// 3; no samples at all make `at` throw.
double median(std::vector<double> samples) {
    std::ranges::sort(samples);
    return samples.at(samples.size() / 2);
}

void report(const QString& what, double measured, double yardstick, double limit, const QString& unit) {
    // A ratio equal to the limit still counts as "ok". "OVER" is only printed and fails no test.
    const double ratio = measured / yardstick;
    std::printf("RATIO %-66s %5.2f  limit %4.2f  %-4s  (%.0f against %.0f %s)\n", qPrintable(what), ratio,
                limit, ratio <= limit ? "ok" : "OVER", measured, yardstick, qPrintable(unit));
    std::fflush(stdout);
}

} // namespace lb::bench
