#include "support/peak_memory.h"

#include <QFile>
#include <QRegularExpression>

namespace lb::test {
namespace {

/// A field of "/proc/self/status" that is given in kB, in bytes.
qint64 statusField(const char* name) {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        qFatal("Cannot read the process's status");
    const QRegularExpression line(QString("^%1:\\s+(\\d+) kB$").arg(name),
                                  QRegularExpression::MultilineOption);
    return line.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong() * 1024;
}

} // namespace

qint64 residentMemory() {
    return statusField("VmRSS");
}

PeakMemory::PeakMemory() {
    // Starts the high-water mark again from the present size.
    QFile clear("/proc/self/clear_refs");
    if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1)
        qFatal("Cannot reset the peak of resident memory");
    clear.close();
    before = residentMemory();
}

qint64 PeakMemory::growth() const {
    return statusField("VmHWM") - before;
}

} // namespace lb::test
