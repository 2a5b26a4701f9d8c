#pragma once

#include <QByteArray>

namespace lb::test {

/// `jpeg` with an Exif block that names `orientation` (1 to 8: how the stored picture is to be turned to be
/// shown upright), as a camera writes one: in either byte order, after other entries of its first
/// directory, or in the directory after it. Qt's writer cannot: it turns the pixels instead.
QByteArray withExifOrientation(QByteArray jpeg, quint16 orientation, bool littleEndian = true,
                               bool inSecondDirectory = false);

} // namespace lb::test
