#include "ui/widgets/picture_node.h"

#include "ui/widgets/texture_shader.h"
#include "ui/widgets/whole_pixels.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace lb {
namespace {

struct Parts {
    /// Drawn by the rounding program.
    std::vector<QRectF> rim;
    /// Whole pixels that the rounding program would leave as they are in the texture.
    std::vector<QRectF> inside;
};

/// In the item's units: so far inside the straight edges that a pixel's centre lies at least half a pixel
/// in, at any position and down to a quarter of the item's size.
constexpr qreal kWholeMargin = 2;

/// The rounding program leaves a pixel whole where its centre lies half a pixel inside the straight edges
/// and outside the corners' squares. A radius under half a pixel thins every pixel a little.
Parts partsOf(const QRectF& area, qreal radius, bool opaque) {
    if (!opaque)
        return {{area}, {}};
    if (radius <= 0)
        return {{}, {area}};
    const qreal corner = std::max(radius, kWholeMargin);
    if (radius < 0.5 || area.width() <= 2 * corner || area.height() <= 2 * corner)
        return {{area}, {}};

    const qreal left = area.left();
    const qreal top = area.top();
    const qreal right = area.right();
    const qreal bottom = area.bottom();
    const qreal margin = kWholeMargin;
    const auto span = [](qreal x1, qreal y1, qreal x2, qreal y2) {
        return QRectF(QPointF(x1, y1), QPointF(x2, y2));
    };
    return {
        {
            span(left, top, left + corner, top + corner),
            span(left + corner, top, right - corner, top + margin),
            span(right - corner, top, right, top + corner),
            span(left, top + corner, left + margin, bottom - corner),
            span(right - margin, top + corner, right, bottom - corner),
            span(left, bottom - corner, left + corner, bottom),
            span(left + corner, bottom - margin, right - corner, bottom),
            span(right - corner, bottom - corner, right, bottom),
        },
        {
            span(left + corner, top + margin, right - corner, top + corner),
            span(left + margin, top + corner, right - margin, bottom - corner),
            span(left + corner, bottom - corner, right - corner, bottom - margin),
        },
    };
}

/// Two triangles a rectangle, each corner with its place in the texture.
void shape(QSGGeometry& geometry, const std::vector<QRectF>& rects, const QRectF& area, const QRectF& crop) {
    geometry.allocate(static_cast<int>(rects.size()) * 6);
    QSGGeometry::TexturedPoint2D* vertex = geometry.vertexDataAsTexturedPoint2D();
    const auto place = [&](qreal x, qreal y) {
        vertex++->set(static_cast<float>(x), static_cast<float>(y),
                      static_cast<float>(crop.left() + (x - area.left()) / area.width() * crop.width()),
                      static_cast<float>(crop.top() + (y - area.top()) / area.height() * crop.height()));
    };
    for (const QRectF& rect : rects) {
        place(rect.left(), rect.top());
        place(rect.right(), rect.top());
        place(rect.left(), rect.bottom());
        place(rect.right(), rect.top());
        place(rect.right(), rect.bottom());
        place(rect.left(), rect.bottom());
    }
    geometry.markVertexDataDirty();
}

/// The uniform block of "picture.vert" and "picture.frag".
struct Uniforms {
    float matrix[16];
    QVector4D tint;
    QVector2D centre;
    QVector2D halfSize;
    float radius;
    float opacity;
    float tinted;
};

class Shader : public QSGMaterialShader {
public:
    Shader() {
        setShaderFileName(VertexStage, ":/shaders/picture.vert.qsb");
        setShaderFileName(FragmentStage, ":/shaders/picture.frag.qsb");
    }

    bool updateUniformData(RenderState& state, QSGMaterial* material, QSGMaterial*) override {
        const PictureNode::Look& look = static_cast<PictureNode::Material*>(material)->look;
        const QVector2D halfSize(look.area.bottomRight() - look.area.center());
        Uniforms uniforms{
            .matrix = {},
            .tint =
                QVector4D(look.tint.redF(), look.tint.greenF(), look.tint.blueF(), 1) * look.tint.alphaF(),
            .centre = QVector2D(look.area.center()),
            .halfSize = halfSize,
            .radius = std::min({static_cast<float>(look.radius), halfSize.x(), halfSize.y()}),
            .opacity = state.opacity() * static_cast<float>(look.opacity),
            .tinted = look.tint.isValid() ? 1.0F : 0.0F,
        };
        std::memcpy(uniforms.matrix, state.combinedMatrix().constData(), sizeof uniforms.matrix);
        std::memcpy(state.uniformData()->data(), &uniforms, sizeof uniforms);
        return true;
    }

    void updateSampledImage(RenderState& state, int, QSGTexture** texture, QSGMaterial* material,
                            QSGMaterial*) override {
        *texture = static_cast<PictureNode::Material*>(material)->texture.get();
        (*texture)->commitTextureOperations(state.rhi(), state.resourceUpdateBatch());
    }
};

} // namespace

QSGMaterialType* PictureNode::FadingMaterial::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* PictureNode::FadingMaterial::createShader(QSGRendererInterface::RenderMode) const {
    return new TextureShader(TextureShader::Blending::ByOpacity);
}

QSGMaterialType* PictureNode::Material::type() const {
    static QSGMaterialType type;
    return &type;
}

QSGMaterialShader* PictureNode::Material::createShader(QSGRendererInterface::RenderMode) const {
    return new Shader;
}

PictureNode::PictureNode() {
    // The corners are worked out in the item's own coordinates, which merging nodes would lose.
    surface.setFlag(QSGMaterial::RequiresFullMatrix);
    rim.setDrawingMode(QSGGeometry::DrawTriangles);
    setGeometry(&rim);
    setMaterial(&surface);

    insideShape.setDrawingMode(QSGGeometry::DrawTriangles);
    inside.setGeometry(&insideShape);
    inside.setMaterial(&translucentInside);
    inside.setOpaqueMaterial(&insideSurface);
    inside.setFlag(OwnedByParent, false);
    fade.setFlag(OwnedByParent, false);
    fade.appendChildNode(&inside);
    appendChildNode(&fade);
}

void PictureNode::setLook(const Look& look) {
    surface.look = look;
    const QSGTexture::Filtering filtering =
        look.smooth && !look.texelForPixel ? QSGTexture::Linear : QSGTexture::Nearest;
    surface.texture->setFiltering(filtering);
    // A picture of its own opaque colours; a fade in goes to the opacity node.
    const bool opaque = !surface.texture->hasAlphaChannel() && !look.tint.isValid();
    surface.setFlag(QSGMaterial::Blending, !opaque || look.radius > 0 || look.opacity < 1);
    fade.setOpacity(look.opacity);
    for (QSGOpaqueTextureMaterial* material :
         {&insideSurface, static_cast<QSGOpaqueTextureMaterial*>(&translucentInside)}) {
        material->setTexture(surface.texture.get());
        material->setFiltering(filtering);
    }

    const Parts parts =
        partsOf(look.area, std::min({look.radius, look.area.width() / 2, look.area.height() / 2}), opaque);
    shape(rim, parts.rim, look.area, look.crop);
    QRectF insideCrop = look.crop;
    if (look.texelForPixel)
        insideCrop.setWidth(insideCrop.width() * kOverOne);
    shape(insideShape, parts.inside, look.area, insideCrop);
    markDirty(DirtyGeometry | DirtyMaterial);
    inside.markDirty(DirtyGeometry | DirtyMaterial);
}

} // namespace lb
