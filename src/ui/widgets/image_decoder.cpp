#include "ui/widgets/image_decoder.h"

#include "ui/widgets/pixel_resampling.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>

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
    if (reader.format() == "jpeg")
        reader.setScaledSize(size);
    QImage image = reader.read();
    if (image.isNull())
        return {};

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
