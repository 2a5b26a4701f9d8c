#pragma once

#include <QColor>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGNode>
#include <QSGTexture>
#include <QSGTextureMaterial>

#include <memory>
#include <vector>

namespace lb {

/// Draws a texture with rounded corners in one pass.
///
/// An opaque picture draws its inside, every pixel that its rim and corners leave whole, with Qt Quick's
/// own opaque texture program, which the software renderer fills at a fraction of the cost of the
/// rounding program; only the rim and the corners go through the latter. The pixels are the same.
class PictureNode : public QSGGeometryNode {
public:
    struct Look {
        QRectF area;
        /// The part of the texture shown, in fractions of it.
        QRectF crop;
        qreal radius = 0;
        /// Invalid for the picture's own colours.
        QColor tint;
        qreal opacity = 1;
        bool smooth = true;
        /// The texture is drawn texel for pixel, at its texels' centres: sampled nearest, and its inside on
        /// a software renderer's quick path, as a copy of rows.
        bool texelForPixel = false;
        /// The window's pixels a unit.
        qreal pixelRatio = 1;
    };

    class Material : public QSGMaterial {
    public:
        [[nodiscard]] QSGMaterialType* type() const override;
        [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;

        std::unique_ptr<QSGTexture> texture;
        Look look;
    };

    /// The inside under an opacity below 1, as while a picture fades in: the opaque texture program, with
    /// the opacity given to the blending as its constant. Since the inside is opaque, the blending's
    /// colour is the premultiplied one's; the software renderer fills this program on its quick path, and
    /// one that multiplies by the opacity itself off it.
    class FadingMaterial : public QSGOpaqueTextureMaterial {
    public:
        FadingMaterial() { setFlag(Blending); }
        [[nodiscard]] QSGMaterialType* type() const override;
        [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;
    };

    PictureNode();
    ~PictureNode() override;
    PictureNode(const PictureNode&) = delete;
    PictureNode& operator=(const PictureNode&) = delete;

    /// Takes the texture over.
    void setTexture(QSGTexture* texture) { surface.texture.reset(texture); }
    void setLook(const Look& look);

private:
    QSGGeometry rim{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
    Material surface;

    // The fade in, which the rounding program applies itself.
    QSGOpacityNode fade;
    QSGGeometryNode inside;
    QSGGeometry insideShape{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
    // Under an opacity below 1, as while fading in, the renderer takes the fading one.
    QSGOpaqueTextureMaterial insideSurface;
    FadingMaterial translucentInside;

    /// Rows or columns of the rim's straight sides under one coverage, drawn texel for pixel.
    struct Side {
        Side();
        QSGGeometry shape{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
        FadingMaterial material;
        QSGOpacityNode coverage;
        QSGGeometryNode node;
    };
    std::vector<std::unique_ptr<Side>> sides;
};

} // namespace lb
