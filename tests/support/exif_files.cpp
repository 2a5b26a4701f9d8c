#include "support/exif_files.h"

#include <QDataStream>

namespace lb::test {

QByteArray withExifOrientation(QByteArray jpeg, quint16 orientation, bool littleEndian,
                               bool inSecondDirectory) {
    QByteArray tiff;
    QDataStream numbers(&tiff, QIODevice::WriteOnly);
    numbers.setByteOrder(littleEndian ? QDataStream::LittleEndian : QDataStream::BigEndian);
    numbers.writeRawData(littleEndian ? "II" : "MM", 2);
    numbers << quint16(42) << quint32(8) << quint16(inSecondDirectory ? 2 : 3);
    // Each entry a tag, a type, a count and a value: the maker's name, the resolution's unit, the
    // orientation.
    numbers << quint16(0x010F) << quint16(2) << quint32(4);
    numbers.writeRawData("Cam", 4);
    numbers << quint16(0x0128) << quint16(3) << quint32(1) << quint16(2) << quint16(0);
    if (inSecondDirectory)
        numbers << quint32(8 + 2 + 2 * 12 + 4) << quint16(1);
    numbers << quint16(0x0112) << quint16(3) << quint32(1) << orientation << quint16(0);
    numbers << quint32(0);

    const QByteArray block = QByteArray("Exif\0\0", 6) + tiff;
    const auto length = static_cast<quint16>(block.size() + 2);
    const QByteArray marker = QByteArray("\xFF\xE1") + char(length >> 8) + char(length & 0xFF);
    // Right after the start of the picture, where a camera puts it.
    return jpeg.insert(2, marker + block);
}

} // namespace lb::test
