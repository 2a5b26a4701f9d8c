/*
 * Tells which system the program was built for and where its executable lies, unless a path was
 * set to replace it.
 */
#include "platform/operating_system.h"

#include <QCoreApplication>

namespace lb {
namespace {

// Empty means that Qt's path is used.
QString executableOverride;

} // namespace

OperatingSystem hostOs() {
#ifdef Q_OS_WIN
    return OperatingSystem::Windows;
#else
    return OperatingSystem::Linux;
#endif
}

QString osName(OperatingSystem os) {
    return os == OperatingSystem::Windows ? "windows" : "linux";
}

QString executablePath() {
    return executableOverride.isEmpty() ? QCoreApplication::applicationFilePath() : executableOverride;
}

void overrideExecutablePath(const QString& path) {
    executableOverride = path;
}

} // namespace lb
