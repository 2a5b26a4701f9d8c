/*
 * Makes tagged audio files by having ffmpeg encode a generated sine wave, and describes them as
 * tracks. `writeTone` blocks until ffmpeg, which must be on the path, has finished, and throws if
 * it fails.
 */
#include "support/music_files.h"

#include "base/error.h"
#include "base/files.h"

#include <QBuffer>
#include <QDataStream>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

namespace lb::test {
namespace {

/// Ogg files carry a picture as a comment that holds a FLAC picture block.
QString pictureComment(const QByteArray& png) {
    constexpr quint32 kFrontCover = 3;
    constexpr quint32 kUnstated = 0;
    QByteArray block;
    // The stream writes big-endian numbers and puts a 32-bit length before each byte array, just
    // as the picture block wants it. The description is empty but not null, since a null array
    // would be written with the length 0xFFFFFFFF.
    QDataStream(&block, QIODevice::WriteOnly) << kFrontCover << QByteArray("image/png") << QByteArray("")
                                              << kUnstated << kUnstated << kUnstated << kUnstated << png;
    return "METADATA_BLOCK_PICTURE=" + block.toBase64();
}

} // namespace

GameModel writeTone(const QString& path, const ToneFile& tone) {
    const QTemporaryDir scratch;
    QStringList arguments{
        "-v",
        "error",
        "-y",
        "-f",
        "lavfi",
        "-i",
        QString("sine=frequency=%1:duration=%2ms").arg(tone.frequency).arg(tone.length.count())};
    if (!tone.cover.isEmpty() && (path.endsWith(".ogg") || path.endsWith(".opus"))) {
        arguments << "-metadata" << pictureComment(tone.cover);
    } else if (!tone.cover.isEmpty()) {
        // Here the picture is a second input, so both inputs have to be mapped into the output.
        // The scratch directory lasts until ffmpeg is done.
        writeFileAtomically(scratch.filePath("cover.png"), tone.cover);
        arguments << "-i" << scratch.filePath("cover.png") << "-map"
                  << "0"
                  << "-map"
                  << "1"
                  << "-c:v"
                  << "copy"
                  << "-disposition:v"
                  << "attached_pic";
    }
    // The path comes last, because ffmpeg applies options to the file that follows them.
    arguments << "-metadata"
              << "title=" + tone.title << "-metadata"
              << "artist=" + tone.artist << "-metadata"
              << "album=" + tone.album << path;

    QDir().mkpath(QFileInfo(path).path());
    if (QProcess::execute("ffmpeg", arguments) != 0)
        throw Error("ffmpeg could not write " + path);
    return trackAt(path);
}

GameModel trackAt(const QString& path) {
    return {.romname = QFileInfo(path).fileName(), .romPath = path};
}

QByteArray sampleCover() {
    QImage image(32, 32, QImage::Format_RGB32);
    image.fill(Qt::darkMagenta);
    QBuffer png;
    image.save(&png, "PNG");
    return png.data();
}

} // namespace lb::test
