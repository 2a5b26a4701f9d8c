#pragma once

#include <QRectF>
#include <QSGGeometry>
#include <QSGMaterialShader>
#include <QSGTextureMaterial>

namespace lb {

/// The program that only reads the texture of its `QSGOpaqueTextureMaterial`, which a software renderer
/// fills on its quick path, and how its pixels meet those under them.
class TextureShader : public QSGMaterialShader {
public:
    enum class Blending {
        /// None: the texture covers what lies under it. Qt Quick blends every node when the scene has no
        /// depth buffer, opaque ones too, and the renderer throws away what lies under a node only when it
        /// is not blended.
        Off,
        /// The opacity is the blending's constant, which for an opaque texture is what premultiplied
        /// blending of it at that opacity gives.
        ByOpacity,
        /// Premultiplied, the texture's own alpha covering what lies under it; the opacity is left out, so
        /// the node must lie under none.
        Premultiplied,
    };

    explicit TextureShader(Blending blending);

    bool updateUniformData(RenderState& state, QSGMaterial*, QSGMaterial*) override;
    bool updateGraphicsPipelineState(RenderState& state, GraphicsPipelineState* pipeline, QSGMaterial*,
                                     QSGMaterial*) override;
    void updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                            QSGMaterial*) override;

private:
    Blending blending;
};

/// A texture of premultiplied colours drawn by that program, blended over what lies under it: strips of
/// flat colours, read texel for pixel. The opacity is left out, so the node must lie under none.
class PremultipliedTextureMaterial : public QSGOpaqueTextureMaterial {
public:
    PremultipliedTextureMaterial() { setFlag(Blending); }
    [[nodiscard]] QSGMaterialType* type() const override;
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
};

/// Lays `shape` out as two triangles of six corners of their own over `area`, reading `texels` of its
/// texture (0 to 1 each way): a software renderer takes only such a pair for a rectangle on its quick path.
void layOutRectangle(QSGGeometry& shape, const QRectF& area, const QRectF& texels);

} // namespace lb
