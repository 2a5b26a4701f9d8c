#include "platform/software_drawing.h"

#include <QThread>

#include <atomic>

namespace lb {
namespace {

constexpr auto kThreads = "LP_NUM_THREADS";
constexpr int kMostThreads = 8;

std::atomic<bool> limited = false;

} // namespace

void limitSoftwareDrawingThreads() {
    if (qEnvironmentVariableIsSet(kThreads) || QThread::idealThreadCount() <= kMostThreads)
        return;
    qputenv(kThreads, QByteArray::number(kMostThreads));
    limited = true;
}

QProcessEnvironment environmentForPrograms() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Unless it has been set again since.
    if (limited && qgetenv(kThreads) == QByteArray::number(kMostThreads))
        environment.remove(kThreads);
    return environment;
}

} // namespace lb
