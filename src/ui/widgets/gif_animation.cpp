/*
 * Turns a GIF into small frames and a running list of their end times. load() walks the raw bytes
 * for the declared delays, decodes the same buffer with Qt's reader and pairs the two by index;
 * at() searches the end times.
 */
#include "ui/widgets/gif_animation.h"

#include "base/error.h"
#include "base/files.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>

namespace lb {
namespace {

constexpr Milliseconds kShortestFrame = 33ms;
constexpr qint64 kMostBytes = 128 << 20;

/// The delay that each frame declares. Qt's reader turns the shortest ones into 100 ms.
QList<Milliseconds> declaredDelays(const QByteArray& file) {
    enum Block { extension = 0x21, image = 0x2C, graphicControl = 0xF9 };
    // Reading past the end gives 0, which ends the piece loop and then the walk, so a truncated
    // file terminates.
    const auto byte = [&](qsizetype offset) { return offset < file.size() ? uchar(file[offset]) : 0; };
    // Three bytes a colour: low bits of 7 give 6 << 7 = 768 bytes, for 256 colours.
    const auto colorTableSize = [](int flags) { return flags & 0x80 ? 6 << (flags & 7) : 0; };

    QList<Milliseconds> delays;
    Milliseconds delay{};
    // The header and screen descriptor take 13 bytes; the increment steps over the empty piece
    // that closed the last block.
    for (qsizetype offset = 13 + colorTableSize(byte(10));; ++offset) {
        if (byte(offset) == extension) {
            // The delay is in hundredths of a second, low byte first: 10 and 0 make 100 ms. It
            // holds for the next image only.
            if (byte(offset + 1) == graphicControl)
                delay = 10ms * (byte(offset + 4) | byte(offset + 5) << 8);
            offset += 2;
        } else if (byte(offset) == image) {
            delays.append(std::exchange(delay, 0ms));
            offset += 11 + colorTableSize(byte(offset + 9));
        } else {
            return delays;
        }
        // Either goes on in pieces that each begin with their length, up to an empty one.
        while (byte(offset) > 0)
            offset += byte(offset) + 1;
    }
}

} // namespace

GifAnimation GifAnimation::load(const QString& path) {
    if (!QFileInfo(path).isFile())
        return {};
    QBuffer buffer;
    buffer.setData(readFile(path));
    const QList<Milliseconds> delays = declaredDelays(buffer.data());

    GifAnimation animation;
    QImageReader reader(&buffer);
    qint64 bytes = 0;
    for (QImage frame = reader.read(); !frame.isNull(); frame = reader.read()) {
        const qint64 height = std::max<qint64>(qint64(kWidth) * frame.height() / frame.width(), 1);
        bytes += 4 * kWidth * height;
        if (bytes > kMostBytes)
            break;
        frame.convertTo(QImage::Format_ARGB32_Premultiplied);
        const Milliseconds start = animation.ends.isEmpty() ? 0ms : animation.ends.last();
        // Delays of 0 and 100 ms give ends of 33 and 133. A frame without a declared delay gets
        // the shortest.
        animation.ends.append(start + std::max(delays.value(animation.frames.size(), 0ms), kShortestFrame));
        animation.frames.append(
            frame.scaled(kWidth, static_cast<int>(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    if (animation.frames.isEmpty())
        throw Error(path + ": " + reader.errorString());
    return animation;
}

// With ends of 33 and 133, 150 ms wraps to 17: frame 0, with 16 ms left. The remainder is below
// the last end, so the search always finds one.
GifAnimation::Moment GifAnimation::at(Milliseconds played) const {
    const Milliseconds position = played % ends.last();
    const auto end = std::ranges::upper_bound(ends, position);
    return {end - ends.begin(), *end - position};
}

} // namespace lb
