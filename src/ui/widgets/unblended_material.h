#pragma once

#include <QSGTextureMaterial>
#include <QSGVertexColorMaterial>

namespace lb {

// Materials for a node's opaque pixels, set as its opaque material, which Qt Quick takes only while the
// node is drawn at full opacity. They give the pixels that Qt's own programs give, but written without
// blending: drawing the 2D scene without a depth buffer, Qt Quick blends every node, opaque or not, so
// that the software renderer reads back each pixel under an opaque one only to keep none of it, and must
// still clear and fill whatever a whole tile of opaque pixels hides.

/// Qt's opaque texture material, unblended.
class UnblendedTextureMaterial : public QSGOpaqueTextureMaterial {
public:
    [[nodiscard]] QSGMaterialType* type() const override;
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
};

/// Qt's vertex colour material, unblended: every corner's colour must be opaque.
class UnblendedVertexColorMaterial : public QSGVertexColorMaterial {
public:
    UnblendedVertexColorMaterial() { setFlag(Blending, false); }

    [[nodiscard]] QSGMaterialType* type() const override;
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
};

} // namespace lb
