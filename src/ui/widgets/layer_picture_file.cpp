/*
 * Stores a layer's picture in a file of its own and reads it back. The key names the file through
 * a digest and is also written inside, where the reader compares it. Writer and reader keep one
 * sequence by hand: magic, format, key, driver, row direction, width, height, packed texels.
 * Whatever does not fit is reported as no picture, not as an error.
 */
#include "ui/widgets/layer_picture_file.h"

#include "base/files.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QFile>
#include <QIODevice>

#include <cstring>

namespace lb {
namespace {

constexpr quint32 kMagic = 0x4c424c50; // "LBLP"
// Raise it when the fields or their order change: the reader treats a file with another number as
// no picture.
constexpr quint32 kFormat = 1;
/// Larger than any layer kept; a bigger size is a damaged file.
constexpr qint32 kLargestSide = 2048;
constexpr qsizetype kBytesPerTexel = 4;

} // namespace

QString layerPictureKey(QSizeF size, qreal devicePixelRatio, const QString& look) {
    // Seventeen digits tell apart doubles that differ in the last bit: 1.1 becomes
    // 1.1000000000000001. `look` and the version go in by one call, so a "%5" inside `look` stays
    // text.
    return QString("%1x%2@%3 %4 Qt %5")
        .arg(size.width(), 0, 'g', 17)
        .arg(size.height(), 0, 'g', 17)
        .arg(devicePixelRatio, 0, 'g', 17)
        .arg(look, QString::fromLatin1(qVersion()));
}

QString layerPicturePath(const QString& folder, const QString& key) {
    // A name of fixed length whatever the key holds; the key itself is inside, and decides.
    const QByteArray digest = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return folder + "/" + QString::fromLatin1(digest.left(32)) + ".layer";
}

std::optional<LayerPicture> readLayerPicture(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QDataStream stream(&file);
    // Set to the same version as in the writer, so that the encoding does not follow the Qt in
    // use.
    stream.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    quint32 format = 0;
    QString storedKey;
    LayerPicture picture;
    qint32 width = 0;
    qint32 height = 0;
    QByteArray texels;
    stream >> magic >> format;
    if (magic != kMagic || format != kFormat)
        return std::nullopt;
    stream >> storedKey >> picture.driver >> picture.upsideDown >> width >> height >> texels;
    // The limits come before the product, which then stays within 2048 * 2048 * 4 = 16777216
    // bytes, and before the image is allocated.
    if (stream.status() != QDataStream::Ok || !stream.atEnd() || storedKey != key || width <= 0 ||
        height <= 0 || width > kLargestSide || height > kLargestSide ||
        texels.size() != qsizetype{width} * height * kBytesPerTexel)
        return std::nullopt;
    picture.texels = QImage(width, height, QImage::Format_RGBA8888_Premultiplied);
    for (int row = 0; row < height; ++row)
        std::memcpy(picture.texels.scanLine(row),
                    texels.constData() + qsizetype{row} * width * kBytesPerTexel,
                    static_cast<size_t>(width) * kBytesPerTexel);
    return picture;
}

void writeLayerPicture(const QString& path, const QString& key, const LayerPicture& picture) {
    // A null picture is written as 0 by 0, which the reader turns down.
    const QImage texels = picture.texels.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    const qsizetype rowBytes = qsizetype{texels.width()} * kBytesPerTexel;
    QByteArray packed;
    packed.reserve(rowBytes * texels.height());
    for (int row = 0; row < texels.height(); ++row)
        packed.append(reinterpret_cast<const char*>(texels.constScanLine(row)), rowBytes);

    QByteArray contents;
    QDataStream stream(&contents, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_6_0);
    stream << kMagic << kFormat << key << picture.driver << picture.upsideDown << qint32{texels.width()}
           << qint32{texels.height()} << packed;
    writeFileAtomically(path, contents);
}

} // namespace lb
