#pragma once

// A benchmark is a GoogleTest case in a file of its own. It measures our work and a yardstick in the same
// run, so that the ratio means the same on any machine, and prints it with `report`. It asserts only that
// the work was done: a busy machine must not make it fail.

#include "support/test_support.h"

#include <ctime>
#include <functional>
#include <vector>

namespace lb::bench {

/// Our work and its yardstick take turns this often, so that a busy spell hits both. The medians count.
constexpr int kRounds = 7;

/// The real time that `work` takes.
[[nodiscard]] double millisecondsOf(const std::function<void()>& work);

[[nodiscard]] double median(std::vector<double> samples);

/// The processor time of a clock such as `CLOCK_THREAD_CPUTIME_ID`, in milliseconds.
[[nodiscard]] double processorMilliseconds(clockid_t clock);

/// The resident memory of a process, this one unless another is named.
[[nodiscard]] double residentMegabytes(qint64 processId = 0);

/// Prints `measured / yardstick` beside the most that it should be.
void report(const QString& what, double measured, double yardstick, double limit, const QString& unit = "ms");

} // namespace lb::bench
