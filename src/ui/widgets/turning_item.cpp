#include "ui/widgets/turning_item.h"

#include "ui/widgets/motion_node.h"

#include <utility>
#include <vector>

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

/// Every turning item of the program, on the UI thread.
std::vector<TurningItem*>& allTurningItems() {
    static std::vector<TurningItem*> items;
    return items;
}

/// Polishes `item` and all under it at once: a tint set after a frame's items were polished, as a copy of
/// the window sets it once the frame's animations have run, then reaches their nodes in that frame and not
/// in the next, which would show them one frame in their colour before.
void polishWithin(QQuickItem& item) {
    item.ensurePolished();
    for (QQuickItem* child : item.childItems())
        polishWithin(*child);
}

} // namespace

TurningItem::TurningItem(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    allTurningItems().push_back(this);
    connect(this, &TurningItem::runningChanged, this, &QQuickItem::update);
    connect(this, &TurningItem::periodChanged, this, &QQuickItem::update);
}

TurningItem::~TurningItem() {
    std::erase(allTurningItems(), this);
}

std::vector<TurningItem*> TurningItem::turningWithin(const QQuickItem& ancestor) {
    std::vector<TurningItem*> turning;
    for (TurningItem* item : allTurningItems())
        if (item->running && item->isVisible() && ancestor.isAncestorOf(item))
            turning.push_back(item);
    return turning;
}

bool TurningItem::turnsShown() const {
    return running && isVisible() && (!lifted || (home && home->isVisible()));
}

void TurningItem::lift(QQuickItem* over, QColor tint, QPointF origin) {
    if (!lifted) {
        lifted = true;
        home = parentItem();
        placeAtHome = position();
    }
    liftedOrigin = origin;
    setParentItem(over);
    follow();
    if (std::exchange(liftedTint, tint) != tint) {
        emit tintChanged();
        polishWithin(*this);
    }
}

void TurningItem::follow() {
    if (lifted && home && parentItem())
        setPosition(parentItem()->mapFromScene(home->mapToScene(placeAtHome) - liftedOrigin));
}

void TurningItem::putBack() {
    if (!std::exchange(lifted, false))
        return;
    // Where its place is gone, so is it from the window.
    setParentItem(home);
    setPosition(placeAtHome);
    home = nullptr;
    if (std::exchange(liftedTint, QColor(Qt::transparent)) != QColor(Qt::transparent)) {
        emit tintChanged();
        polishWithin(*this);
    }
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
