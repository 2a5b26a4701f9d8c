#include "ui/widgets/exact_tiles.h"

#include <QSGFlatColorMaterial>
#include <QSGGeometryNode>

#include <cmath>

namespace lb {

ExactTiles::ExactTiles(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void ExactTiles::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* ExactTiles::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    auto* node = static_cast<QSGGeometryNode*>(old);
    if (!node) {
        node = new QSGGeometryNode;
        auto* geometry = new QSGGeometry(QSGGeometry::defaultAttributes_Point2D(), 0);
        geometry->setDrawingMode(QSGGeometry::DrawTriangles);
        node->setGeometry(geometry);
        node->setFlag(QSGNode::OwnsGeometry);
        auto* material = new QSGFlatColorMaterial;
        // Transparent: blended, it leaves each pixel as it was.
        material->setColor(Qt::transparent);
        node->setMaterial(material);
        node->setFlag(QSGNode::OwnsMaterial);
    }
    // A band a unit deep whose ends lean by a unit: a parallelogram, which the renderer cannot take for
    // a rectangle, from the left edge to the right one, and one along the bottom edge too.
    const auto bands = static_cast<int>(std::ceil(height() / kSpacing)) + 1;
    QSGGeometry* geometry = node->geometry();
    geometry->allocate(6 * bands);
    QSGGeometry::Point2D* vertex = geometry->vertexDataAsPoint2D();
    const auto right = static_cast<float>(width());
    for (int band = 0; band < bands; ++band) {
        const auto top = static_cast<float>(std::min(band * kSpacing, height() - 1));
        const auto bottom = top + 1;
        (vertex++)->set(0, top);
        (vertex++)->set(right - 1, top);
        (vertex++)->set(right, bottom);
        (vertex++)->set(0, top);
        (vertex++)->set(right, bottom);
        (vertex++)->set(1, bottom);
    }
    node->markDirty(QSGNode::DirtyGeometry);
    return node;
}

} // namespace lb
