/*
 * Sends log lines to standard output and, after `init`, to a file as well. The level shortcuts all
 * pass through `log`, which formats the line and writes it to both places under one mutex. The
 * file pointer doubles as the mode switch: while it is set, debug lines are dropped and `init`
 * returns at once.
 */
#include "base/logger_service.h"

#include "base/error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>
#include <memory>
#include <mutex>

namespace lb::LoggerService {
namespace {

constexpr qint64 kRotateAboveBytes = 5'242'880;

// Recursive because `init` logs through `i` while it holds the lock; a plain mutex would deadlock
// there.
std::recursive_mutex mutex;
std::unique_ptr<QFile> logFile;

QString prefix(LogLevel level) {
    const auto coloured = [](int colour, const char* text) {
        return QString("\x1b[38;5;%1m%2\x1b[0m").arg(colour).arg(text);
    };
    switch (level) {
    case LogLevel::info:
        return coloured(12, "[I]");
    case LogLevel::warning:
        return coloured(208, "[W]");
    case LogLevel::error:
        return coloured(196, "[E]");
    case LogLevel::debug:
        break;
    }
    return "[D]";
}

void prepareLocation(const QString& path) {
    const QFileInfo info(path);
    if (!QDir().mkpath(info.path()))
        throw Error("Cannot create " + info.path());
    // A missing file needs no rotation, and one of exactly the limit stays in use.
    if (!info.isFile() || info.size() <= kRotateAboveBytes)
        return;

    const QString oldPath = path + ".old";
    // `QFile::rename` does not overwrite, so the previous old file must go first. One earlier log
    // is kept at most.
    if (QFile::exists(oldPath) && !QFile::remove(oldPath))
        throw Error("Cannot delete " + oldPath);
    if (!QFile::rename(path, oldPath))
        throw Error("Cannot rename " + path);
}

} // namespace

void init(const std::function<QString()>& logFilePath) {
    const std::scoped_lock lock(mutex);
    if (logFile)
        return;

    QString path;
    try {
        path = logFilePath();
        prepareLocation(path);
    } catch (const std::exception& error) {
        print("Error initializing file logger: " + errorText(error));
        // The pointer is still null here, so debug lines keep printing and a later `init` can try
        // again.
        return;
    }

    // Unbuffered, because the lines just before a crash are the ones that matter.
    logFile = std::make_unique<QFile>(path);
    if (!logFile->open(QIODevice::Append | QIODevice::Unbuffered))
        print("Error initializing file logger: " + logFile->errorString());
    i("Logger initialized with file output: " + path);
}

void close() {
    const std::scoped_lock lock(mutex);
    // Destroying the `QFile` closes it, and the null pointer lets `init` open a file again.
    logFile.reset();
}

void log(const QString& message, LogLevel level, const std::optional<QString>& error) {
    // Held across both outputs, so that lines logged by several threads come in the same order in
    // each.
    const std::scoped_lock lock(mutex);
    if (logFile && level == LogLevel::debug)
        return;

    QString line = prefix(level) + "  " + message;
    if (error)
        line += "  ERROR: " + *error;

    print(line);
    if (logFile && logFile->isOpen())
        logFile->write(line.toUtf8() + '\n');
}

void i(const QString& message) {
    log(message, LogLevel::info);
}

void w(const QString& message) {
    log(message, LogLevel::warning);
}

void d(const QString& message) {
    log(message, LogLevel::debug);
}

void e(const QString& message, const std::optional<QString>& error) {
    log(message, LogLevel::error, error);
}

void print(const QString& line) {
    const QByteArray bytes = line.toUtf8() + '\n';
    // The line and its newline go out in one call, which stdio locks as a whole, so direct callers
    // without the mutex do not split each other's lines.
    std::fwrite(bytes.constData(), 1, bytes.size(), stdout);
    std::fflush(stdout);
}

} // namespace lb::LoggerService
