#include "ui/widgets/turning_item.h"

#include <QQuickWindow>
#include <QSGTransformNode>

#include <chrono>

namespace lb {
namespace {

using std::chrono::steady_clock;

/// Draws nothing. Before each frame, on the thread that draws, it sets the turn of the item's own
/// transform node, the nearest one above it, and asks for the next frame from there: the threaded render
/// loop takes that as a repaint that needs nothing of the UI thread. It is not asked while hidden.
class TurnNode : public QSGNode {
public:
    TurnNode() { setFlag(UsePreprocess); }

    struct Turn {
        QQuickWindow* window = nullptr;
        QRectF geometry;
        std::chrono::milliseconds period{1000};
        bool running = false;
    };

    void setTurn(const Turn& next) {
        if (next.running && !turn.running)
            start = steady_clock::now();
        turn = next;
    }

    void preprocess() override {
        QSGTransformNode* itemNode = nullptr;
        for (QSGNode* above = parent(); above && !itemNode; above = above->parent())
            if (above->type() == TransformNodeType)
                itemNode = static_cast<QSGTransformNode*>(above);
        if (!itemNode)
            return;

        // Real time on purpose: the turn is about the display, which no test clock drives.
        double degrees = 0;
        if (turn.running && turn.period.count() > 0) {
            const auto intoTurn = (steady_clock::now() - start) % turn.period;
            degrees = 360.0 * std::chrono::duration<double>(intoTurn) / turn.period;
        }
        // As Qt sets an item's node for its position and a rotation round its middle.
        const QPointF middle = turn.geometry.center() - turn.geometry.topLeft();
        QMatrix4x4 matrix;
        matrix.translate(static_cast<float>(turn.geometry.x() + middle.x()),
                         static_cast<float>(turn.geometry.y() + middle.y()));
        matrix.rotate(static_cast<float>(degrees), 0, 0, 1);
        matrix.translate(static_cast<float>(-middle.x()), static_cast<float>(-middle.y()));
        if (itemNode->matrix() != matrix)
            itemNode->setMatrix(matrix);

        if (turn.running && turn.window)
            turn.window->update();
    }

private:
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
    auto* node = old ? static_cast<TurnNode*>(old) : new TurnNode;
    node->setTurn({
        .window = window(),
        .geometry = QRectF(position(), size()),
        .period = std::chrono::milliseconds(period),
        .running = running,
    });
    return node;
}

} // namespace lb
