#pragma once

#include <QSGGeometry>
#include <QSGGeometryNode>
#include <QSGTexture>

namespace lb {

/// Shows a texture by two triangles of their own, which a software renderer takes for a rectangle and fills
/// on its quick path (`layOutRectangle`), drawn by `Material`, a `QSGOpaqueTextureMaterial`. Its
/// `preprocess` finds the texture before each frame and hands it to `show`.
template <class Material>
class TextureRectangleNode : public QSGGeometryNode {
public:
    TextureRectangleNode() {
        setFlag(UsePreprocess);
        shape.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&shape);
        setMaterial(&material);
    }

protected:
    /// Takes `texture`, which may be null, and lays the triangles out again where it is another, of another
    /// size, or `redrawn`.
    void show(QSGTexture* texture, bool redrawn) {
        const QSize size = texture ? texture->textureSize() : QSize();
        if (texture == material.texture() && size == laidOutFor && !redrawn)
            return;
        material.setTexture(texture);
        laidOutFor = size;
        if (size.isEmpty())
            shape.allocate(0);
        else
            layOut(shape, size);
        markDirty(DirtyMaterial | DirtyGeometry);
    }
    /// So that the next `show` lays the triangles out again, as for a new place.
    void layOutAgain() { laidOutFor = {}; }

private:
    /// Over a texture of `size`, which is not empty.
    virtual void layOut(QSGGeometry& triangles, QSize size) = 0;

    QSize laidOutFor;
    QSGGeometry shape{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
    Material material;
};

} // namespace lb
