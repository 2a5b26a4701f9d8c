#pragma once

#include <QString>

#include <optional>

/// The few values kept outside the user-data folder, such as where that folder is.
/// A write is on disk when it returns, and throws `Error` when it could not be stored.
namespace lb::Preferences {

[[nodiscard]] std::optional<QString> getString(const QString& key);
[[nodiscard]] std::optional<bool> getBool(const QString& key);

void setString(const QString& key, const QString& value);
void setBool(const QString& key, bool value);
void remove(const QString& key);

} // namespace lb::Preferences
