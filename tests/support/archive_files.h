#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace lb::test {

/// Writes names and their contents as a 7z file when `path` ends in ".7z", else as a ZIP file.
/// Returns the path.
QString writeArchive(const QString& path, const QList<std::pair<QString, QByteArray>>& entries);

} // namespace lb::test
