#include "support/one_core.h"

#include <QDir>

namespace lb::test {
namespace {

/// Threads begun later inherit the mask of the one that begins them.
void pinAllThreads(const cpu_set_t& mask) {
    for (const QString& thread : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        sched_setaffinity(thread.toInt(), sizeof(mask), &mask);
}

} // namespace

OneCore::OneCore() {
    sched_getaffinity(0, sizeof(before), &before);
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(sched_getcpu(), &one);
    pinAllThreads(one);
}

OneCore::~OneCore() {
    pinAllThreads(before);
}

void OneCore::keepBusy(std::chrono::milliseconds duration) {
    for (const auto end = std::chrono::steady_clock::now() + duration;
         std::chrono::steady_clock::now() < end;) {
    }
}

} // namespace lb::test
