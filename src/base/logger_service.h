#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace lb {

enum class LogLevel { info, warning, error, debug };

/// The process-wide log. Safe to call from any thread.
namespace LoggerService {

/// Adds the log file, after moving one above 5 MiB aside, and drops debug lines from then on.
/// A failure (`logFilePath` may throw) is printed and leaves the console as the only output.
/// Does nothing once it has succeeded.
void init(const std::function<QString()>& logFilePath);

/// Closes the file and returns to the console alone, at every level.
void close();

void log(const QString& message, LogLevel level, const std::optional<QString>& error = std::nullopt);

void i(const QString& message);
void w(const QString& message);
void d(const QString& message);
void e(const QString& message, const std::optional<QString>& error = std::nullopt);

/// Prints a bare line to the console; it never reaches the file.
void print(const QString& line);

} // namespace LoggerService
} // namespace lb
