#include "ui/widgets/picture_node.h"

#include "ui/widgets/texture_shader.h"
#include "ui/widgets/whole_pixels.h"

#include <QVector2D>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace lb {
namespace {

struct Parts {
    /// Drawn by the rounding program.
    std::vector<QRectF> rim;
    /// Whole pixels that the rounding program would leave as they are in the texture.
    std::vector<QRectF> inside;
    /// Rows and columns of pixels to which the rounding program gives one coverage, below 1.
    std::vector<std::pair<float, std::vector<QRectF>>> sides;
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

/// Along a straight side the rounding program gives each row (or column) of pixels one coverage: drawn
/// texel for pixel, a side's row that it leaves whole joins the inside, and another is the texture under
/// that coverage as an opacity, so that only the corners need the rounding program. `ratio` is the
/// window's pixels a unit; the item's corner lies on a pixel.
void splitSides(Parts& parts, const QRectF& area, qreal radius, qreal ratio) {
    // The parts as `partsOf` lays them out: the corners first and last, a side between two of them.
    enum { TopLeft, Top, TopRight, Left, Right, BottomLeft, Bottom, BottomRight, Count };
    if (parts.rim.size() != Count)
        return;
    // As the rounding program works it out, in floating point.
    const QVector2D centre(area.center());
    const QVector2D halfSize(area.bottomRight() - area.center());
    const float corner = std::min({static_cast<float>(radius), halfSize.x(), halfSize.y()});
    const auto coverage = [&](qreal at, bool across) {
        const float fromCentre = std::abs(static_cast<float>(at) - (across ? centre.x() : centre.y()));
        const float beyond =
            std::max(fromCentre - (across ? halfSize.x() : halfSize.y()) + corner, 0.0F) - corner;
        return std::clamp(0.5F - beyond, 0.0F, 1.0F);
    };
    const auto cut = [&](const QRectF& side, bool across) {
        const qreal from = across ? side.left() : side.top();
        const qreal to = across ? side.right() : side.bottom();
        for (auto pixel = static_cast<int>(std::floor(from * ratio)); pixel < std::ceil(to * ratio);
             ++pixel) {
            const qreal start = std::max(from, pixel / ratio);
            const qreal end = std::min(to, (pixel + 1) / ratio);
            if (end <= start)
                continue;
            const QRectF piece = across ? QRectF(QPointF(start, side.top()), QPointF(end, side.bottom()))
                                        : QRectF(QPointF(side.left(), start), QPointF(side.right(), end));
            const float covered = coverage((pixel + 0.5) / ratio, across);
            if (covered >= 1) {
                parts.inside.push_back(piece);
            } else if (covered > 0) {
                auto same = std::ranges::find_if(parts.sides, [&](const auto& side) {
                    return std::abs(side.first - covered) < 1.0F / 1024;
                });
                if (same == parts.sides.end())
                    same = parts.sides.insert(parts.sides.end(), {covered, {}});
                same->second.push_back(piece);
            }
        }
    };
    cut(parts.rim[Top], false);
    cut(parts.rim[Bottom], false);
    cut(parts.rim[Left], true);
    cut(parts.rim[Right], true);
    parts.rim = {parts.rim[TopLeft], parts.rim[TopRight], parts.rim[BottomLeft], parts.rim[BottomRight]};
    // Fewer and larger rectangles: pieces that meet along a whole side become one.
    std::vector<QRectF>& rects = parts.inside;
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = 0; j < rects.size() && !merged; ++j) {
                const QRectF one = rects[i];
                const QRectF other = rects[j];
                const bool beside =
                    one.top() == other.top() && one.bottom() == other.bottom() && one.right() == other.left();
                const bool below =
                    one.left() == other.left() && one.right() == other.right() && one.bottom() == other.top();
                if (i != j && (beside || below)) {
                    rects[i] = one.united(other);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                }
            }
    }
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

    const qreal radius = std::min({look.radius, look.area.width() / 2, look.area.height() / 2});
    Parts parts = partsOf(look.area, radius, opaque);
    if (look.texelForPixel)
        splitSides(parts, look.area, radius, look.pixelRatio);
    shape(rim, parts.rim, look.area, look.crop);
    QRectF insideCrop = look.crop;
    if (look.texelForPixel)
        insideCrop.setWidth(insideCrop.width() * kOverOne);
    shape(insideShape, parts.inside, look.area, insideCrop);
    markDirty(DirtyGeometry | DirtyMaterial);
    inside.markDirty(DirtyGeometry | DirtyMaterial);

    while (sides.size() > parts.sides.size()) {
        fade.removeChildNode(&sides.back()->coverage);
        sides.pop_back();
    }
    while (sides.size() < parts.sides.size()) {
        sides.push_back(std::make_unique<Side>());
        fade.appendChildNode(&sides.back()->coverage);
    }
    for (std::size_t i = 0; i < sides.size(); ++i) {
        Side& side = *sides[i];
        side.material.setTexture(surface.texture.get());
        side.material.setFiltering(filtering);
        side.coverage.setOpacity(parts.sides[i].first);
        shape(side.shape, parts.sides[i].second, look.area, insideCrop);
        side.node.markDirty(DirtyGeometry | DirtyMaterial);
    }
}

PictureNode::Side::Side() {
    shape.setDrawingMode(QSGGeometry::DrawTriangles);
    node.setGeometry(&shape);
    node.setMaterial(&material);
    node.setFlag(OwnedByParent, false);
    coverage.setFlag(OwnedByParent, false);
    coverage.appendChildNode(&node);
}

PictureNode::~PictureNode() {
    for (const std::unique_ptr<Side>& side : sides)
        fade.removeChildNode(&side->coverage);
}

} // namespace lb
