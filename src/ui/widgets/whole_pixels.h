#pragma once

#include <QObject>
#include <QPointF>
#include <QQuickWindow>

#include <optional>

class QQuickItem;

namespace lb {

/// A hair over a texel a pixel across, for a texture drawn texel for pixel. A software renderer's quick
/// path copies a row of texels whole only when its step from one pixel to the next is exactly one texel in
/// its fixed point; the step that it works out from the corners in floating point can land a hair under
/// one, which its fixed point cuts down to less, and the row is then fetched texel by texel. Sampled
/// nearest, each pixel still takes the texel under its centre: across 2,000 pixels the drift is under a
/// hundredth of a texel.
constexpr double kOverOne = 1 + 1.0 / (1 << 18);

/// Whether the item's corner lies on a pixel of its window's, neither scaled nor turned: its units are the
/// window's pixels, less the device's ratio. False outside a window.
[[nodiscard]] bool liesOnWholePixels(const QQuickItem& item);

/// Where the item's corner lies within a pixel of its window's, from 0 to 1 each way, while it is neither
/// scaled nor turned; nothing otherwise, and outside a window.
[[nodiscard]] std::optional<QPointF> placeInPixel(const QQuickItem& item);

/// The opacity under which the item is drawn: its own and its ancestors'.
[[nodiscard]] qreal effectiveOpacity(const QQuickItem& item);

/// Has `settle` called once each frame's animations have moved everything and before the frame is made,
/// in `window` and while `wanted`, so that an item that draws otherwise at rest hands over within the frame
/// in which it comes to rest or starts to move; and calls it once now. `connection` holds the watch.
template <typename Item>
void settleAfterEachFrame(QMetaObject::Connection& connection, QQuickWindow* window, bool wanted, Item* item,
                          void (Item::*settle)()) {
    QObject::disconnect(connection);
    if (window && wanted)
        connection = QObject::connect(window, &QQuickWindow::afterAnimating, item, settle);
    (item->*settle)();
}

} // namespace lb
