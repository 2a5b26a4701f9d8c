#include "platform/software_drawing.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <atomic>
#include <optional>

#ifdef Q_OS_LINUX
#include <sched.h>
#endif

namespace lb {
namespace {

constexpr auto kThreads = "LP_NUM_THREADS";
constexpr int kMostThreads = 8;

std::atomic<bool> limited = false;

#ifdef Q_OS_LINUX
QByteArray firstLineOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readLine().trimmed() : QByteArray();
}

/// A list of processors as the kernel writes it, such as "0-7" or "0,2,8-11".
cpu_set_t processorsIn(const QByteArray& list) {
    cpu_set_t processors;
    CPU_ZERO(&processors);
    for (const QByteArray& range : list.split(',')) {
        const QList<QByteArray> ends = range.split('-');
        bool valid = false;
        const int first = ends.front().toInt(&valid);
        const int last = ends.size() > 1 ? ends.back().toInt() : first;
        for (int processor = first; valid && processor <= last && processor < CPU_SETSIZE; ++processor)
            CPU_SET(processor, &processors);
    }
    return processors;
}

/// The largest group of the processors that this thread may run on that share the last level of cache,
/// or none where they all share it.
std::optional<cpu_set_t> largestCacheGroup() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0)
        return {};
    const QString processors = "/sys/devices/system/cpu/cpu%1/cache/";
    // The caches of the first processor tell which index is the last level; every processor has the same.
    QString lastLevel;
    int deepest = 0;
    const QDir caches(processors.arg(0));
    for (const QString& index : caches.entryList({"index*"}, QDir::Dirs)) {
        const int level = firstLineOf(caches.filePath(index + "/level")).toInt();
        if (level > deepest)
            std::tie(deepest, lastLevel) = std::pair(level, index);
    }
    if (lastLevel.isEmpty())
        return {};
    cpu_set_t largest;
    CPU_ZERO(&largest);
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
        if (!CPU_ISSET(processor, &allowed) || CPU_ISSET(processor, &largest))
            continue;
        cpu_set_t group =
            processorsIn(firstLineOf(processors.arg(processor) + lastLevel + "/shared_cpu_list"));
        CPU_AND(&group, &group, &allowed);
        if (CPU_COUNT(&group) > CPU_COUNT(&largest))
            largest = group;
    }
    if (CPU_COUNT(&largest) == 0 || CPU_EQUAL(&largest, &allowed))
        return {};
    return largest;
}
#endif

} // namespace

void limitSoftwareDrawingThreads() {
    if (qEnvironmentVariableIsSet(kThreads) || QThread::idealThreadCount() <= kMostThreads)
        return;
    qputenv(kThreads, QByteArray::number(kMostThreads));
    limited = true;
}

void keepSoftwareDrawingThreadsTogether() {
#ifdef Q_OS_LINUX
    QList<int> drawing;
    const QDir threads("/proc/self/task");
    for (const QString& thread : threads.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (firstLineOf(threads.filePath(thread + "/comm")).startsWith("llvmpipe-"))
            drawing.append(thread.toInt());
    if (drawing.isEmpty())
        return;
    const std::optional<cpu_set_t> group = largestCacheGroup();
    // More threads than processors there would only wait for each other.
    if (!group || CPU_COUNT(&*group) < drawing.size())
        return;
    for (const int thread : drawing)
        sched_setaffinity(thread, sizeof *group, &*group);
#endif
}

QProcessEnvironment environmentForPrograms() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Unless it has been set again since.
    if (limited && qgetenv(kThreads) == QByteArray::number(kMostThreads))
        environment.remove(kThreads);
    return environment;
}

} // namespace lb
