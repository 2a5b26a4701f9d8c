/*
 * Builds a small animated GIF byte by byte, with a four-colour table that the frames take in turn,
 * and writes it out once the last frame is appended.
 */
#include "support/gif_files.h"

#include "base/files.h"

namespace lb::test {

void writeGif(const QString& path, const QList<int>& delays) {
    QByteArray file = "GIF89a" + QByteArray::fromHex("0100 0100 81 00 00  ff0000 00ff00 0000ff ffffff");
    for (int frame = 0; frame < delays.size(); ++frame) {
        // Low byte first: a delay of 300 becomes 0x2C, 0x01.
        file += QByteArray::fromHex("21 f9 04 00") + char(delays[frame]) + char(delays[frame] >> 8);
        file += QByteArray::fromHex("00 00  2c 0000 0000 0100 0100 00  02 02");
        // Three codes of three bits: clear, the colour, end.
        file += char(0x44 | (frame % 4) << 3) + QByteArray::fromHex("01 00");
    }
    writeFileAtomically(path, file + ';');
}

} // namespace lb::test
