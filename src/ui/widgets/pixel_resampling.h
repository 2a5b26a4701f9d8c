#pragma once

#include "ui/widgets/picture_layout.h"

#include <QImage>

namespace lb {

/// The whole pixels that an area touches, the area's units being pixels and its corner's origin a pixel's.
[[nodiscard]] QRect pixelsUnder(const QRectF& area);

/// Each of `pixels` as a renderer's linear filtering samples `picture` at the pixel's centre, where
/// `placement` lays it out in pixels (the texture clamped at its edges): a picture that, drawn texel for
/// pixel on those pixels, is the same as the one drawn there, within rounding, and that a software
/// renderer fills as a copy of rows. Of the picture's own format, which is 32 bits a pixel.
[[nodiscard]] QImage resampledOnPixels(const QImage& picture, const Placement& placement, QRect pixels);

} // namespace lb
