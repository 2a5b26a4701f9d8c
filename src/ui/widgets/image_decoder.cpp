#include "ui/widgets/image_decoder.h"

#include "platform/free_memory.h"
#include "ui/widgets/pixel_resampling.h"
#include "ui/widgets/smooth_scaling.h"

#include <QBuffer>
#include <QColorSpace>
#include <QFile>
#include <QFileInfo>
#include <QImageIOHandler>
#include <QImageReader>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <vector>

#include <jpeglib.h>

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

/// The eighths of its size that the JPEG decoder decodes a picture at when asked for `wanted`: the largest
/// that is not smaller, whose copy it then scales down to the size asked for.
unsigned jpegEighths(QSize original, QSize wanted) {
    const double across = double(original.width()) / wanted.width();
    const double down = double(original.height()) / wanted.height();
    return static_cast<unsigned>(std::clamp(int(std::ceil(8 / std::min(across, down))), 1, 8));
}

QSize jpegDecodedSize(QSize original, QSize wanted) {
    const auto eighths = static_cast<int>(jpegEighths(original, wanted));
    return {(original.width() * eighths + 7) / 8, (original.height() * eighths + 7) / 8};
}

using Turn = QImageIOHandler::Transformations;

/// Whether the picture lies across: its rows are the upright picture's columns.
bool liesAcross(Turn turn) {
    return turn.testFlag(QImageIOHandler::TransformationRotate90);
}

QSize upright(QSize stored, Turn turn) {
    return liesAcross(turn) ? stored.transposed() : stored;
}

/// The picture as it is shown: mirrored, then turned a quarter clockwise, as its file asks.
QImage turned(QImage image, Turn turn) {
    const bool mirror = turn.testFlag(QImageIOHandler::TransformationMirror);
    const bool flip = turn.testFlag(QImageIOHandler::TransformationFlip);
    if (mirror || flip)
        image = std::move(image).mirrored(mirror, flip);
    if (liesAcross(turn))
        image = image.transformed(QTransform().rotate(90));
    return image;
}

constexpr QByteArrayView kExifHeader("Exif\0\0", 6);

/// The turn that an Exif block's orientation names, read as Qt's reader reads it: from the first of its
/// directories that has one, each after the one before, the values that the standard does not name
/// meaning none.
Turn exifTurn(QByteArrayView tiff) {
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return QImageIOHandler::TransformationNone;
    const auto number = [&](qint64 at, int bytes) -> std::optional<quint32> {
        if (at < 0 || at + bytes > tiff.size())
            return std::nullopt;
        quint32 value = 0;
        for (int byte = 0; byte < bytes; ++byte) {
            const auto digit = static_cast<quint8>(tiff[at + (little ? bytes - 1 - byte : byte)]);
            value = value << 8 | digit;
        }
        return value;
    };
    if (number(2, 2) != 42)
        return QImageIOHandler::TransformationNone;
    constexpr quint32 kOrientation = 0x0112;
    constexpr quint32 kShort = 3;
    constexpr int kMostDirectories = 10;
    qint64 read = 8;
    std::optional<quint32> directory = number(4, 4);
    for (int count = 0; count < kMostDirectories && directory && *directory >= read; ++count) {
        const std::optional<quint32> entries = number(*directory, 2);
        if (!entries)
            break;
        for (quint32 entry = 0; entry < *entries; ++entry) {
            const qint64 at = qint64(*directory) + 2 + 12 * qint64(entry);
            if (number(at, 2) != kOrientation)
                continue;
            if (number(at + 2, 2) != kShort || number(at + 4, 4) != 1)
                return QImageIOHandler::TransformationNone;
            static constexpr QImageIOHandler::Transformation kTurns[] = {
                QImageIOHandler::TransformationNone,
                QImageIOHandler::TransformationMirror,
                QImageIOHandler::TransformationRotate180,
                QImageIOHandler::TransformationFlip,
                QImageIOHandler::TransformationFlipAndRotate90,
                QImageIOHandler::TransformationRotate90,
                QImageIOHandler::TransformationMirrorAndRotate90,
                QImageIOHandler::TransformationRotate270};
            const quint32 orientation = number(at + 8, 2).value_or(0);
            return orientation >= 1 && orientation <= 8 ? kTurns[orientation - 1]
                                                        : QImageIOHandler::TransformationNone;
        }
        // Then the next directory, which a zero ends.
        read = qint64(*directory) + 2 + 12 * qint64(*entries) + 4;
        directory = number(read - 4, 4);
        if (directory == 0u)
            break;
    }
    return QImageIOHandler::TransformationNone;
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

/// A picture as read, before it is scaled to the size asked for.
struct Read {
    /// Null when it could not be read.
    QImage image;
    QSize original;
};

/// The library's errors end a reading by a jump back to where its step started. Its warnings, about
/// damaged data that it makes do with, are dropped, as Qt's reader drops them here.
struct JpegErrors {
    jpeg_error_mgr manager{};
    std::jmp_buf jump{};
};

[[noreturn]] void jumpBack(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

void dropMessage(j_common_ptr /*info*/) {}

/// A JPEG picture of three channels, read by the library straight into rows of four bytes, with every
/// choice that Qt's reader makes for it: the same transform, upsampling and eighths, so the same pixels,
/// without Qt's conversion of each row of three bytes.
class JpegReading {
public:
    explicit JpegReading(const QByteArray& bytes) {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = jumpBack;
        errors.manager.output_message = dropMessage;
        created = guarded([&] { jpeg_create_decompress(&info); });
        // Once made, it is destroyed whatever a later step meets.
        header = created && guarded([&] {
                     jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.constData()),
                                  static_cast<unsigned long>(bytes.size()));
                     jpeg_save_markers(&info, JPEG_APP0 + 1, 0xFFFF);
                     jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
                     jpeg_read_header(&info, TRUE);
                 });
    }
    ~JpegReading() {
        if (created)
            jpeg_destroy_decompress(&info);
    }
    JpegReading(const JpegReading&) = delete;
    JpegReading& operator=(const JpegReading&) = delete;

    /// Whether this is such a picture; Qt's reader reads the others (grey, CMYK).
    [[nodiscard]] bool suits() const {
        return header && info.num_components == 3 && info.out_color_space == JCS_RGB;
    }
    [[nodiscard]] QSize original() const {
        return {static_cast<int>(info.image_width), static_cast<int>(info.image_height)};
    }

    /// As its Exif block says, where it has one.
    [[nodiscard]] Turn turn() const {
        for (jpeg_saved_marker_ptr marker = info.marker_list; marker != nullptr; marker = marker->next) {
            const QByteArrayView block(marker->data, marker->data_length);
            if (marker->marker == JPEG_APP0 + 1 && block.startsWith(kExifHeader))
                return exifTurn(block.sliced(kExifHeader.size()));
        }
        return QImageIOHandler::TransformationNone;
    }

    /// The size that it decodes at for `wanted`.
    [[nodiscard]] QSize decodedSize(QSize wanted) {
        info.scale_num = jpegEighths(original(), wanted);
        info.scale_denom = 8;
        info.out_color_space = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? JCS_EXT_BGRA : JCS_EXT_ARGB;
        if (!guarded([&] { jpeg_calc_output_dimensions(&info); }))
            return {};
        return {static_cast<int>(info.output_width), static_cast<int>(info.output_height)};
    }

    /// Into an image of `decodedSize`, in `QImage::Format_RGB32`.
    [[nodiscard]] bool decodeInto(QImage& image) {
        uchar* const bits = image.bits();
        const qsizetype stride = image.bytesPerLine();
        return guarded([&] {
            jpeg_start_decompress(&info);
            while (info.output_scanline < info.output_height) {
                JSAMPROW row = bits + stride * info.output_scanline;
                jpeg_read_scanlines(&info, &row, 1);
            }
            jpeg_finish_decompress(&info);
        });
    }

    /// The colour space that the picture names, as Qt's reader gives it.
    [[nodiscard]] QColorSpace colorSpace() {
        JOCTET* profile = nullptr;
        unsigned length = 0;
        if (!guarded([&] { jpeg_read_icc_profile(&info, &profile, &length); }) || profile == nullptr)
            return {};
        const QColorSpace named = QColorSpace::fromIccProfile(
            QByteArray(reinterpret_cast<const char*>(profile), static_cast<qsizetype>(length)));
        std::free(profile);
        return named;
    }

private:
    /// Runs one of the library's steps, which may jump back here: nothing of ours with a destructor may
    /// be in between.
    template <typename Step>
    bool guarded(const Step& step) {
        if (setjmp(errors.jump) != 0)
            return false;
        step();
        return true;
    }

    JpegErrors errors;
    jpeg_decompress_struct info{};
    bool created = false;
    bool header = false;
};

/// Nothing when Qt's reader is to read it.
std::optional<Read> readJpeg(const QByteArray& bytes, const ImageTarget& target, DecodingRoom& room) {
    JpegReading jpeg(bytes);
    if (!jpeg.suits())
        return std::nullopt;
    const Turn turn = jpeg.turn();
    Read read{{}, upright(jpeg.original(), turn)};
    if (read.original.isEmpty() || qint64(read.original.width()) * read.original.height() > kMostPixels)
        return read;
    // Decoded as stored, then turned upright.
    const QSize size = upright(target.sizeFor(read.original), turn);
    const QSize decoded = jpeg.decodedSize(size);
    if (decoded.isEmpty())
        return read;
    // Where it decodes at another size and scales, its first copy goes into the room.
    QImage image = decoded != size ? room.at(decoded) : QImage();
    if (image.isNull()) {
        image = QImage(decoded, QImage::Format_RGB32);
        if (image.isNull())
            return read;
        fillPagesAtOnce(image.bits(), static_cast<size_t>(image.sizeInBytes()));
    }
    // The library gives the profile only before the picture is decoded.
    const QColorSpace colorSpace = jpeg.colorSpace();
    if (!jpeg.decodeInto(image))
        return read;
    if (image.size() != size)
        image = smoothlyScaled(image, size);
    if (turn != QImageIOHandler::TransformationNone)
        image = turned(std::move(image), turn);
    image.setColorSpace(colorSpace);
    read.image = image;
    return read;
}

/// Any other picture, read by Qt's reader.
Read readAny(const QByteArray& bytes, const ImageTarget& target, DecodingRoom& room) {
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize original = reader.size();
    const Turn turn = reader.transformation();
    Read read{{}, upright(original, turn)};
    if (original.isEmpty() || qint64(original.width()) * original.height() > kMostPixels)
        return read;

    // Only the JPEG decoder saves work by scaling as it goes, before the reader turns the picture upright.
    const QSize size = upright(target.sizeFor(read.original), turn);
    QImage image;
    if (reader.format() == "jpeg") {
        reader.setScaledSize(size);
        // Where it decodes at another size and scales, its first copy goes into the room.
        const QSize decoded = jpegDecodedSize(original, size);
        if (decoded != size)
            image = room.at(decoded);
    }
    if (!reader.read(&image) || image.isNull())
        return read;
    if (room.holds(image))
        image = image.copy();
    read.image = image;
    return read;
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

    thread_local DecodingRoom room;
    std::optional<Read> read = bytes.startsWith("\xFF\xD8") ? readJpeg(bytes, target, room) : std::nullopt;
    if (!read)
        read = readAny(bytes, target, room);
    QImage& image = read->image;
    if (image.isNull())
        return {};

    const QSize size = target.sizeFor(read->original);
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
    if (image.size() != size)
        image = smoothlyScaled(image, size);
    DecodedImage result{target.blur > 0 ? blurred(image) : image, read->original};
    if (!target.onPixels.size.isEmpty()) {
        const Placement placement = target.onPixels.place(read->original);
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
