/*
 * Checks the file that keeps a rendered layer's picture between uses. A key is built from size,
 * scale and look, a path is derived from the key, and the picture is written and read back with
 * both. Reading must give either the picture exactly as written or nothing, whether the file is
 * absent, damaged, kept for another key or just being replaced.
 */
#include "base/files.h"
#include "support/sandbox.h"
#include "ui/widgets/layer_picture_file.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>

namespace lb::test {
namespace {

// Each colour stays at or below its alpha, as premultiplied texels need: the last one, at (4, 2),
// is 28, 6, 1 with alpha 36.
LayerPicture aPicture(const QString& driver = "llvmpipe | 4.5 Mesa") {
    LayerPicture picture{
        .texels = QImage(5, 3, QImage::Format_RGBA8888_Premultiplied), .driver = driver, .upsideDown = true};
    // Premultiplied texels that a round trip through straight alpha would change.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            picture.texels.setPixel(x, y, qRgba(x * 7, y * 3, 1, x * 7 + y * 3 + 2));
    return picture;
}

TEST(LayerPictureFile, EverythingThePixelsDependOnTellsOneKeyFromAnother) {
    const QString key = layerPictureKey({36, 36}, 1, "#8ab4f8 4 32 15 270");
    EXPECT_EQ(layerPictureKey({36, 36}, 1, "#8ab4f8 4 32 15 270"), key);
    // Each of these differs from the key above in one input: the height, a fraction of the width,
    // the scale, or the colour in the look.
    for (const QString& other : {
             layerPictureKey({36, 37}, 1, "#8ab4f8 4 32 15 270"),
             layerPictureKey({36.5, 36}, 1, "#8ab4f8 4 32 15 270"),
             layerPictureKey({36, 36}, 1.25, "#8ab4f8 4 32 15 270"),
             layerPictureKey({36, 36}, 1, "#1a73e8 4 32 15 270"),
         }) {
        EXPECT_NE(other, key);
        EXPECT_NE(layerPicturePath("/cache", other), layerPicturePath("/cache", key));
    }
    // qVersion() is the Qt loaded at run time, so a picture kept under one Qt version is not taken
    // for another's.
    EXPECT_TRUE(key.contains(QString::fromLatin1(qVersion())));
}

TEST(LayerPictureFile, ComesBackTexelForTexelAndOnlyForItsOwnKeyWhole) {
    const Sandbox sandbox;
    const QString key = layerPictureKey({36, 36}, 1, "look");
    const QString path = layerPicturePath(sandbox.path("cache"), key);
    EXPECT_FALSE(readLayerPicture(path, key));

    const LayerPicture written = aPicture();
    writeLayerPicture(path, key, written);
    const std::optional<LayerPicture> read = readLayerPicture(path, key);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->texels, written.texels);
    EXPECT_EQ(read->texels.format(), QImage::Format_RGBA8888_Premultiplied);
    EXPECT_EQ(read->driver, written.driver);
    EXPECT_TRUE(read->upsideDown);
    // The path is the right one and only the key differs, so the file's contents must settle
    // whether it belongs to the key.
    EXPECT_FALSE(readLayerPicture(path, layerPictureKey({36, 36}, 2, "look")));

    const QByteArray whole = readFile(path);
    // Three of these keep the full length, so comparing sizes alone would not refuse them.
    for (const auto& damaged : {
             QByteArray(),
             whole.left(whole.size() - 1),
             whole.left(whole.size() / 2),
             whole + "x",
             QByteArray("PNG!") + whole.mid(4),
             whole.left(7) + '\x02' + whole.mid(8),
             QByteArray(whole.size(), '\xff'),
         }) {
        writeFileAtomically(path, damaged);
        EXPECT_FALSE(readLayerPicture(path, key)) << damaged.size();
    }
}

TEST(LayerPictureFile, AReplacedPictureIsNeverSeenHalfWritten) {
    const Sandbox sandbox;
    const QString key = layerPictureKey({36, 36}, 1, "look");
    const QString path = layerPicturePath(sandbox.path("cache"), key);
    writeLayerPicture(path, key, aPicture("old"));
    // A reader that opened the old file goes on reading all of it while the new one takes its place.
    QFile reading(path);
    ASSERT_TRUE(reading.open(QIODevice::ReadOnly));
    writeLayerPicture(path, key, aPicture("new"));
    EXPECT_EQ(readLayerPicture(path, key)->driver, "new");
    // Nothing was read before the replacement, so an overwrite in place would show up in these
    // bytes.
    const QByteArray before = reading.readAll();
    // The reader takes a path, so the bytes go into a file of their own to be checked as a whole
    // picture.
    const QString copy = sandbox.write("copy.layer", before);
    EXPECT_EQ(readLayerPicture(copy, key)->driver, "old");
}

} // namespace
} // namespace lb::test
