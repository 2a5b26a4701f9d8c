#pragma once

#include "base/logger_service.h"

namespace lb {

/// The music player talks to the console only: a line for every track would crowd the log file.
inline void logMusic(LogLevel level, const QString& message) {
    constexpr const char* kLevelNames[]{"info", "warning", "error", "debug"};
    LoggerService::print(QString("[Music %1] %2").arg(kLevelNames[static_cast<int>(level)], message));
}

} // namespace lb
