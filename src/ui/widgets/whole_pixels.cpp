/*
 * Measures how an item lands on its window's pixels by mapping its corner and two of its edges to
 * the scene. `liesOnWholePixels` builds on `placeInPixel`; `effectiveOpacity` stands apart and
 * multiplies opacities up the chain of parents.
 */
#include "ui/widgets/whole_pixels.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace lb {

std::optional<QPointF> placeInPixel(const QQuickItem& item) {
    if (item.window() == nullptr)
        return std::nullopt;
    const qreal ratio = item.window()->effectiveDevicePixelRatio();
    const QPointF corner = item.mapToScene(QPointF(0, 0)) * ratio;
    // Over the whole item, so that a scale a hair off one shows.
    const qreal width = std::max(item.width(), 1.0);
    // An item without a size is measured over one unit, as an edge of no length would show neither
    // scale nor turn.
    const qreal height = std::max(item.height(), 1.0);
    const QPointF across = item.mapToScene(QPointF(width, 0)) * ratio - corner;
    const QPointF down = item.mapToScene(QPointF(0, height)) * ratio - corner;
    const auto none = [](qreal pixels) { return std::abs(pixels) < 1e-4; };
    // At a ratio of 1.5 an item 100 wide must reach 150 pixels across and none down; a turn shows
    // in the cross terms, a scale in the lengths.
    if (!none(across.x() - width * ratio) || !none(across.y()) || !none(down.x()) ||
        !none(down.y() - height * ratio))
        return std::nullopt;
    // A hair under a whole pixel is that pixel.
    const auto within = [&](qreal pixels) {
        // Rounding down keeps the part positive left of the window too: -0.25 gives 0.75.
        const qreal part = pixels - std::floor(pixels);
        return none(part - 1) ? 0.0 : part;
    };
    return QPointF(within(corner.x()), within(corner.y()));
}

bool liesOnWholePixels(const QQuickItem& item) {
    const std::optional<QPointF> place = placeInPixel(item);
    const auto none = [](qreal pixels) { return std::abs(pixels) < 1e-4; };
    // Testing near 0 is enough, since `placeInPixel` has already turned a part just under 1 into
    // 0.
    return place && none(place->x()) && none(place->y());
}

qreal effectiveOpacity(const QQuickItem& item) {
    qreal opacity = 1;
    for (const QQuickItem* under = &item; under != nullptr; under = under->parentItem())
        opacity *= under->opacity();
    return opacity;
}

} // namespace lb
