#pragma once

#include <QColor>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGTexture>

#include <memory>

namespace lb {

/// Draws a texture with rounded corners in one pass.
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
    };

    class Material : public QSGMaterial {
    public:
        [[nodiscard]] QSGMaterialType* type() const override;
        [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;

        std::unique_ptr<QSGTexture> texture;
        Look look;
    };

    PictureNode();

    /// Takes the texture over.
    void setTexture(QSGTexture* texture) { surface.texture.reset(texture); }
    void setLook(const Look& look);

private:
    QSGGeometry quad{QSGGeometry::defaultAttributes_TexturedPoint2D(), 4};
    Material surface;
};

} // namespace lb
