#pragma once

#include <QByteArray>
#include <QStringList>
#include <QUrl>

/// The files shipped with the application. Names are relative to the assets folder: "systems/nes.json".
namespace lb::Assets {

void setRoot(const QString& folder);

[[nodiscard]] QString path(const QString& name);
[[nodiscard]] QUrl url(const QString& name);
[[nodiscard]] bool exists(const QString& name);

/// Throws `Error` when the asset cannot be read.
[[nodiscard]] QByteArray read(const QString& name);

/// The names of the files directly in `folder`, each starting with it, sorted.
[[nodiscard]] QStringList list(const QString& folder);

} // namespace lb::Assets
