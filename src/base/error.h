#pragma once

#include <QString>

#include <stdexcept>

namespace lb {

/// What an operation throws when its caller must stop.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// The error's message, for a log line or a toast.
[[nodiscard]] inline QString errorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

} // namespace lb
