#pragma once

#include <QList>
#include <QString>

namespace lb::test {

/// Writes a GIF of one pixel that is red, green, blue and white in turn: one frame for each of the delays,
/// which are in hundredths of a second.
void writeGif(const QString& path, const QList<int>& delays);

} // namespace lb::test
