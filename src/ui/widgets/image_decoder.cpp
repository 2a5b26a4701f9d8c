#include "ui/widgets/image_decoder.h"

#include "ui/widgets/pixel_resampling.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace lb {
namespace {

constexpr qint64 kMostPixels = 32 << 20;
constexpr qint64 kMostFileBytes = 64 << 20;

// The decoders make do with part of a file, and would show the rest grey.
bool isCutOff(const QByteArray& bytes) {
    if (bytes.startsWith("\xFF\xD8"))
        return bytes.indexOf("\xFF\xD9", std::max<qsizetype>(bytes.indexOf("\xFF\xDA"), 0)) < 0;
    return bytes.startsWith("\x89PNG") && bytes.lastIndexOf("IEND") < 0;
}

/// Blurs each row by the weights 1-2-1, and swaps rows with columns.
QImage blurAndTranspose(const QImage& image) {
    QImage result(image.size().transposed(), image.format());
    const int last = image.width() - 1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* row = image.constScanLine(y);
        for (int x = 0; x <= last; ++x) {
            const uchar* before = row + 4 * std::max(x - 1, 0);
            const uchar* after = row + 4 * std::min(x + 1, last);
            uchar* pixel = result.scanLine(x) + 4 * y;
            for (int channel = 0; channel < 4; ++channel)
                pixel[channel] = (before[channel] + 2 * row[4 * x + channel] + after[channel] + 2) / 4;
        }
    }
    return result;
}

/// Eight passes each way make a Gaussian blur two pixels wide. Enlarging it on screen does the rest.
QImage blurred(QImage image) {
    for (int pass = 0; pass < 16; ++pass)
        image = blurAndTranspose(image);
    return image;
}

/// The size that the JPEG decoder gives a picture at when asked for `wanted`: it decodes at the largest of
/// its eighths that is not smaller, and scales that copy down to the size asked for.
QSize jpegDecodedSize(QSize original, QSize wanted) {
    const double across = double(original.width()) / wanted.width();
    const double down = double(original.height()) / wanted.height();
    const int eighths = std::clamp(int(std::ceil(8 / std::min(across, down))), 1, 8);
    return {(original.width() * eighths + 7) / 8, (original.height() * eighths + 7) / 8};
}

/// The largest picture whose first decoded copy a worker keeps room for.
constexpr qint64 kMostKeptBytes = 4 << 20;

/// Room for the copy that the JPEG decoder decodes into before it scales it, kept by each worker from one
/// picture to the next: a new one's pages are filled by the system first, and the grid's covers all come
/// at one size.
class DecodingRoom {
public:
    /// An image over the room, which the decoder decodes into when it is of the size and format that it
    /// would make; null when the room would be too large to keep.
    QImage at(QSize size) {
        const qint64 bytes = 4 * qint64(size.width()) * size.height();
        if (bytes > kMostKeptBytes)
            return {};
        if (qint64(room.size()) < bytes)
            room.resize(bytes);
        return {room.data(), size.width(), size.height(), 4 * size.width(), QImage::Format_RGB32};
    }

    [[nodiscard]] bool holds(const QImage& image) const {
        return !room.empty() && image.constBits() == room.data();
    }

private:
    std::vector<uchar> room;
};

} // namespace

QSize ImageTarget::sizeFor(QSize original) const {
    const qreal across = qreal(box.width()) / original.width();
    const qreal down = qreal(box.height()) / original.height();
    qreal scale = cover || box.isEmpty() ? std::max(across, down) : std::min(across, down);
    if (blur > 2)
        scale *= 2.0 / blur;
    return (original * std::min(scale, 1.0)).expandedTo({1, 1});
}

DecodedImage decodeImage(const QByteArray& bytes, const ImageTarget& target) {
    if (bytes.isEmpty() || isCutOff(bytes))
        return {};

    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    const QSize original = reader.size();
    if (original.isEmpty() || qint64(original.width()) * original.height() > kMostPixels)
        return {};

    // Only the JPEG decoder saves work by scaling as it goes.
    const QSize size = target.sizeFor(original);
    QImage image;
    thread_local DecodingRoom room;
    if (reader.format() == "jpeg") {
        reader.setScaledSize(size);
        // Where it decodes at another size and scales, its first copy goes into the room.
        const QSize decoded = jpegDecodedSize(original, size);
        if (decoded != size)
            image = room.at(decoded);
    }
    if (!reader.read(&image) || image.isNull())
        return {};
    if (room.holds(image))
        image = image.copy();

    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.size() != size)
        image = image.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    DecodedImage result{target.blur > 0 ? blurred(image) : image, original};
    if (!target.onPixels.size.isEmpty()) {
        const Placement placement = target.onPixels.place(original);
        result.pixels = pixelsUnder(placement.area);
        result.onPixels = resampledOnPixels(result.image, placement, result.pixels);
    }
    return result;
}

DecodedImage decodeImageFile(const QString& path, const ImageTarget& target) {
    const QFileInfo info(path);
    QFile file(path);
    if (!info.isFile() || info.size() > kMostFileBytes || !file.open(QIODevice::ReadOnly))
        return {};
    return decodeImage(file.readAll(), target);
}

} // namespace lb
