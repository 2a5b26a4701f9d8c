#include "ui/widgets/whole_pixels.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace lb {

bool liesOnWholePixels(const QQuickItem& item) {
    if (item.window() == nullptr)
        return false;
    const qreal ratio = item.window()->effectiveDevicePixelRatio();
    const QPointF corner = item.mapToScene(QPointF(0, 0)) * ratio;
    // Over the whole item, so that a scale a hair off one shows.
    const qreal width = std::max(item.width(), 1.0);
    const qreal height = std::max(item.height(), 1.0);
    const QPointF across = item.mapToScene(QPointF(width, 0)) * ratio - corner;
    const QPointF down = item.mapToScene(QPointF(0, height)) * ratio - corner;
    const auto none = [](qreal pixels) { return std::abs(pixels) < 1e-4; };
    const auto whole = [&](qreal pixels) { return none(pixels - std::round(pixels)); };
    return whole(corner.x()) && whole(corner.y()) && none(across.x() - width * ratio) && none(across.y()) &&
           none(down.x()) && none(down.y() - height * ratio);
}

} // namespace lb
