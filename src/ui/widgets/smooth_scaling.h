#pragma once

#include <QImage>

namespace lb {

/// The picture as `QImage::scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)` gives it, pixel
/// for pixel and with the same format and metadata. A picture of 32 bits a pixel (`Format_RGB32`,
/// `Format_ARGB32_Premultiplied`) made smaller both ways is worked out here on processors with SSE4.1, on
/// this thread alone (Qt's scaling hands parts of it to threads of its own and waits) and into memory whose
/// pages the system gives at once; any other picture by Qt's scaling.
[[nodiscard]] QImage smoothlyScaled(const QImage& picture, QSize size);

} // namespace lb
