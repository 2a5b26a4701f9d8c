#pragma once

#include "ui/widgets/picture_layout.h"

#include <QImage>

namespace lb {

/// How a picture is going to be shown, in device pixels.
struct ImageTarget {
    /// A side of 0 is left free.
    QSize box;
    /// Whether the picture covers the box, as opposed to fitting into it.
    bool cover = false;
    int blur = 0;
    /// For a copy of the picture as it is drawn on whole pixels, besides the picture: how the item that
    /// shows it lays it out, in device pixels, its corner on a pixel's. Empty for none.
    PictureLayout onPixels;

    /// The size worth decoding a picture of that size at: its proportions kept, and never enlarged.
    [[nodiscard]] QSize sizeFor(QSize original) const;

    bool operator==(const ImageTarget&) const = default;
};

struct DecodedImage {
    /// Null when the picture could not be read.
    QImage image;
    QSize originalSize;
    /// The picture resampled onto the pixels that `ImageTarget::onPixels` lays it on; null without one.
    QImage onPixels;
    /// Where those pixels lie in the item, in device pixels.
    QRect pixels;
};

// Both are safe on any thread. A missing, empty, cut-off or absurdly large picture gives a null image.

[[nodiscard]] DecodedImage decodeImage(const QByteArray& bytes, const ImageTarget& target);
[[nodiscard]] DecodedImage decodeImageFile(const QString& path, const ImageTarget& target);

} // namespace lb
