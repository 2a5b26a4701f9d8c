#include "ui/widgets/gliding_item.h"

#include "ui/widgets/motion_node.h"

#include <algorithm>

namespace lb {
namespace {

using std::chrono::steady_clock;

class GlideNode : public MotionNode {
public:
    using MotionNode::MotionNode;

    struct Path {
        QPointF place;
        qreal span = 0;
        GlidingItem::Glide glide;
    };

    void setPath(const Path& next) { path = next; }

private:
    [[nodiscard]] Place placeAt(steady_clock::time_point now) const override {
        QMatrix4x4 matrix;
        matrix.translate(static_cast<float>(path.place.x() + path.span * path.glide.at(now)),
                         static_cast<float>(path.place.y()));
        return {matrix, !path.glide.isOver(now)};
    }

    Path path;
};

} // namespace

qreal GlidingItem::Glide::at(steady_clock::time_point now) const {
    if (isOver(now))
        return to;
    const double part = std::chrono::duration<double>(now - start) / duration;
    return from + (to - from) * std::clamp(part, 0.0, 1.0);
}

GlidingItem::GlidingItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &GlidingItem::spanChanged, this, &QQuickItem::update);
}

void GlidingItem::setFraction(qreal next) {
    if (next == target)
        return;
    const auto now = steady_clock::now();
    // From wherever the glide before has got to, as a number animation takes over from the one before.
    // Nor does it glide to its first value.
    const qreal from = gliding && duration > 0 && isComponentComplete() ? glide.at(now) : next;
    glide = {.from = from, .to = next, .start = now, .duration = std::chrono::milliseconds(duration)};
    target = next;
    emit fractionChanged();
    update();
}

void GlidingItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Qt sets the item's node again for its new place, and the glide must be put back on it.
    if (newGeometry.topLeft() != oldGeometry.topLeft())
        update();
}

QSGNode* GlidingItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = old ? static_cast<GlideNode*>(old) : new GlideNode(window());
    node->setPath({.place = position(), .span = span, .glide = glide});
    return node;
}

} // namespace lb
