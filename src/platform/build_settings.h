#pragma once

#include <QString>
#include <QUrl>

/// The settings of this build, from "services.json" in the assets. UI thread only.
namespace lb::BuildSettings {

/// The setting's text; empty when it is not set.
[[nodiscard]] QString value(const QString& key);

/// The address stored under `key` with `path` appended. Empty when the setting is empty or not a
/// secure address: the caller then makes no request and takes its ordinary failure path.
[[nodiscard]] QUrl address(const QString& key, const QString& path = {});

/// Whether the address is HTTPS or WSS, or stays on this machine.
[[nodiscard]] bool isSecureAddress(const QUrl& address);

/// For tests: replaces one setting until the next `reload`.
void set(const QString& key, const QString& value);

/// Forgets the settings, so that the file is read again.
void reload();

} // namespace lb::BuildSettings
