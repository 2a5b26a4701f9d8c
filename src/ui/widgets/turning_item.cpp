#include "ui/widgets/turning_item.h"

#include "ui/widgets/motion_node.h"

namespace lb {
namespace {

using std::chrono::steady_clock;

class TurnNode : public MotionNode {
public:
    using MotionNode::MotionNode;

    struct Turn {
        QRectF geometry;
        std::chrono::milliseconds period{1000};
        bool running = false;
    };

    void setTurn(const Turn& next) {
        if (next.running && !turn.running)
            start = steady_clock::now();
        turn = next;
    }

private:
    [[nodiscard]] Place placeAt(steady_clock::time_point now) const override {
        const bool turning = turn.running && turn.period.count() > 0;
        double degrees = 0;
        if (turning)
            degrees = 360.0 * std::chrono::duration<double>((now - start) % turn.period) / turn.period;
        // As Qt sets an item's node for its place and a rotation round its middle.
        const QPointF middle = turn.geometry.center() - turn.geometry.topLeft();
        QMatrix4x4 matrix;
        matrix.translate(static_cast<float>(turn.geometry.x() + middle.x()),
                         static_cast<float>(turn.geometry.y() + middle.y()));
        matrix.rotate(static_cast<float>(degrees), 0, 0, 1);
        matrix.translate(static_cast<float>(-middle.x()), static_cast<float>(-middle.y()));
        return {matrix, turning};
    }

    Turn turn;
    steady_clock::time_point start;
};

} // namespace

TurningItem::TurningItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &TurningItem::runningChanged, this, &QQuickItem::update);
    connect(this, &TurningItem::periodChanged, this, &QQuickItem::update);
}

void TurningItem::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // Qt sets the item's node again for its new place, and the turn must be put back on it.
    if (newGeometry != oldGeometry)
        update();
}

QSGNode* TurningItem::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = old ? static_cast<TurnNode*>(old) : new TurnNode(window());
    node->setTurn({
        .geometry = QRectF(position(), size()),
        .period = std::chrono::milliseconds(period),
        .running = running,
    });
    return node;
}

} // namespace lb
