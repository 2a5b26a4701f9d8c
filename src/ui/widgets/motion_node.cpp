#include "ui/widgets/motion_node.h"

#include <QQuickWindow>
#include <QSGTransformNode>

namespace lb {

void MotionNode::preprocess() {
    QSGTransformNode* itemNode = nullptr;
    for (QSGNode* above = parent(); above && !itemNode; above = above->parent())
        if (above->type() == TransformNodeType)
            itemNode = static_cast<QSGTransformNode*>(above);
    if (!itemNode)
        return;

    const Place place = placeAt(std::chrono::steady_clock::now());
    // Qt sets the node again only when the item moves on the UI thread.
    if (itemNode->matrix() != place.matrix)
        itemNode->setMatrix(place.matrix);
    if (place.moving && window)
        window->update();
}

} // namespace lb
