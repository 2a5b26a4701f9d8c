#pragma once

#include <QtGlobal>

namespace lb::test {

/// The process's resident memory now.
[[nodiscard]] qint64 residentMemory();

/// The growth of the process's resident memory at its highest since construction. A rough measure: it
/// counts everything the process does meanwhile, the test's own servers included.
class PeakMemory {
public:
    PeakMemory();

    [[nodiscard]] qint64 growth() const;

private:
    qint64 before;
};

} // namespace lb::test
