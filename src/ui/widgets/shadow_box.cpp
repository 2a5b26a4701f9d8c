#include "ui/widgets/shadow_box.h"

#include "ui/widgets/texture_shader.h"
#include "ui/widgets/whole_pixels.h"

#include <QQuickWindow>
#include <QSGGeometryNode>
#include <QSGMaterial>
#include <QSGTexture>
#include <QVector2D>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace lb {
namespace {

/// The uniform block of "shadow.vert" and "shadow.frag".
struct Uniforms {
    float matrix[16];
    float opacity;
    float radius;
    float blur;
    float spread;
    float size[2];
    float boxSize[2];
    float offset[2];
    float padding[2];
    float color[4];
};

class Material : public QSGMaterial {
public:
    // The shader takes no part in merging nodes, which would need a variant of it.
    Material() { setFlag(Blending | RequiresFullMatrix); }

    [[nodiscard]] QSGMaterialType* type() const override {
        static QSGMaterialType type;
        return &type;
    }
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override;

    ShadowBox::Look look;
};

class Shader : public QSGMaterialShader {
public:
    Shader() {
        setShaderFileName(VertexStage, ":/shaders/shadow.vert.qsb");
        setShaderFileName(FragmentStage, ":/shaders/shadow.frag.qsb");
    }

    bool updateUniformData(RenderState& state, QSGMaterial* material, QSGMaterial*) override {
        const ShadowBox::Look& look = static_cast<Material*>(material)->look;
        const QColor color = look.color.toRgb();
        const auto alpha = static_cast<float>(color.alphaF());
        Uniforms uniforms{
            .matrix = {},
            .opacity = state.opacity(),
            .radius = look.radius,
            .blur = look.blur,
            .spread = look.spread,
            .size = {static_cast<float>(look.size.width()), static_cast<float>(look.size.height())},
            .boxSize = {static_cast<float>(look.boxSize.width()), static_cast<float>(look.boxSize.height())},
            .offset = {static_cast<float>(look.offset.x()), static_cast<float>(look.offset.y())},
            .padding = {},
            .color = {static_cast<float>(color.redF()) * alpha, static_cast<float>(color.greenF()) * alpha,
                      static_cast<float>(color.blueF()) * alpha, alpha},
        };
        std::memcpy(uniforms.matrix, state.combinedMatrix().constData(), sizeof uniforms.matrix);
        std::memcpy(state.uniformData()->data(), &uniforms, sizeof uniforms);
        return true;
    }
};

QSGMaterialShader* Material::createShader(QSGRendererInterface::RenderMode) const {
    return new Shader;
}

/// The shader's colour at a point of the shadow, premultiplied, before the item's opacity; in floating
/// point as it works it out.
QColor shaderColour(const ShadowBox::Look& look, QPointF at) {
    const QVector2D boxSize(static_cast<float>(look.boxSize.width()),
                            static_cast<float>(look.boxSize.height()));
    const auto distanceToBox = [&](QVector2D point) {
        const QVector2D corner(std::abs(point.x()) - boxSize.x() / 2 + look.radius,
                               std::abs(point.y()) - boxSize.y() / 2 + look.radius);
        const QVector2D outside(std::max(corner.x(), 0.0F), std::max(corner.y(), 0.0F));
        return outside.length() + std::min(std::max(corner.x(), corner.y()), 0.0F) - look.radius;
    };
    const auto smoothstep = [](float from, float to, float x) {
        const float t = std::clamp((x - from) / (to - from), 0.0F, 1.0F);
        return t * t * (3 - 2 * t);
    };
    const QVector2D point = QVector2D(at - QPointF(look.size.width(), look.size.height()) / 2);
    const float shade = 1 - smoothstep(-look.blur, look.blur, distanceToBox(point) - look.spread);
    const float uncovered = std::clamp(distanceToBox(point + QVector2D(look.offset)) + 1, 0.0F, 1.0F);
    const QColor color = look.color.toRgb();
    const auto alpha = static_cast<float>(color.alphaF()) * shade * uncovered;
    return QColor::fromRgbF(static_cast<float>(color.redF()) * alpha,
                            static_cast<float>(color.greenF()) * alpha,
                            static_cast<float>(color.blueF()) * alpha, alpha);
}

class Node : public QSGGeometryNode {
public:
    Node() {
        setGeometry(&frame);
        setMaterial(&surface);
        frame.setDrawingMode(QSGGeometry::DrawTriangles);
        flat.setGeometry(&sides);
        flat.setMaterial(&sidesSurface);
        flat.setFlag(OwnedByParent, false);
        sides.setDrawingMode(QSGGeometry::DrawTriangles);
        appendChildNode(&flat);
    }

    /// `pixel`: where the item lies within a pixel of the window's, if its straight sides are to be drawn
    /// in rows and columns of flat colour.
    void setLook(const ShadowBox::Look& look, std::optional<QPointF> pixel, QQuickWindow* window) {
        const qreal ratio = window->effectiveDevicePixelRatio();
        surface.look = look;
        const QRectF outer(QPointF(), look.size);
        QRectF box(QPointF(), look.boxSize);
        box.moveCenter(outer.center() - look.offset);
        // The shader gives nothing where the box covers a pixel by more than one: everywhere inside it but
        // its rounded corners. The hole is that cross, with a pixel of margin that keeps rounding away from
        // the edge.
        const qreal edge = 2;
        const qreal corner = std::max<qreal>(look.radius, 1) + 1;
        const QRectF across = box.adjusted(edge, corner, -edge, -corner) & outer;
        const QRectF down = box.adjusted(corner, edge, -corner, -edge) & outer;
        const auto span = [](qreal left, qreal top, qreal right, qreal bottom) {
            return QRectF(QPointF(left, top), QPointF(right, bottom));
        };
        std::vector<QRectF> parts;
        if (across.isEmpty() || down.isEmpty()) {
            parts = {outer};
        } else {
            parts = {
                span(outer.left(), outer.top(), outer.right(), down.top()),
                span(outer.left(), down.bottom(), outer.right(), outer.bottom()),
                span(outer.left(), down.top(), across.left(), down.bottom()),
                span(across.right(), down.top(), outer.right(), down.bottom()),
                span(across.left(), down.top(), down.left(), across.top()),
                span(down.right(), down.top(), across.right(), across.top()),
                span(across.left(), across.bottom(), down.left(), down.bottom()),
                span(down.right(), across.bottom(), across.right(), down.bottom()),
            };
            std::erase_if(parts, [](const QRectF& part) { return part.isEmpty(); });
        }

        std::vector<Side> straight;
        if (pixel && parts.size() == 8)
            straight = straightSides(look, parts, *pixel, ratio);
        layOut(straight, window);

        frame.allocate(static_cast<int>(4 * parts.size()), static_cast<int>(6 * parts.size()));
        QSGGeometry::TexturedPoint2D* vertex = frame.vertexDataAsTexturedPoint2D();
        quint16* index = frame.indexDataAsUShort();
        quint16 first = 0;
        for (const QRectF& part : parts) {
            for (const QPointF at : {part.topLeft(), part.topRight(), part.bottomRight(), part.bottomLeft()})
                (vertex++)->set(static_cast<float>(at.x()), static_cast<float>(at.y()),
                                static_cast<float>(at.x() / look.size.width()),
                                static_cast<float>(at.y() / look.size.height()));
            for (const quint16 step : {0, 1, 2, 0, 2, 3})
                *index++ = static_cast<quint16>(first + step);
            first += 4;
        }
        markDirty(DirtyGeometry | DirtyMaterial);
    }

private:
    /// A straight side, whose colour changes only across it, a colour for each row (or column) of the
    /// window's pixels that it covers, from the one that its edge `from` lies in.
    struct Side {
        QRectF rect;
        bool across = false;
        qreal from = 0;
        /// Where the item's corner lies within a pixel, across the side.
        qreal shift = 0;
        std::vector<QRgb> colours;
    };

    /// Along a straight side the shader's colour changes only across it: there each row (or column) of the
    /// window's pixels is one colour, read from a strip of texels texel for pixel, which a software
    /// renderer fills on its quick path. The parts keep the rest, the corners, for the shader. `parts` are
    /// the frame's as laid out above; `pixel` is where the item's corner lies within a pixel.
    static std::vector<Side> straightSides(const ShadowBox::Look& look, std::vector<QRectF>& parts,
                                           QPointF pixel, qreal ratio) {
        enum { Top, Bottom, Left, Right };
        // Where neither box's corner reaches, with a pixel to spare, nor the side's own depth into a box.
        const QPointF middle(look.size.width() / 2, look.size.height() / 2);
        const qreal depth = std::max(parts[Left].width(), parts[Top].height());
        const qreal reach = std::max<qreal>(look.radius, depth) + look.blur + std::abs(look.spread) + 1;
        const qreal shiftX = std::abs(look.offset.x());
        const qreal shiftY = std::abs(look.offset.y());
        const QRectF straight(QPointF(middle.x() - look.boxSize.width() / 2 + reach + shiftX,
                                      middle.y() - look.boxSize.height() / 2 + reach + shiftY),
                              QPointF(middle.x() + look.boxSize.width() / 2 - reach - shiftX,
                                      middle.y() + look.boxSize.height() / 2 - reach - shiftY));
        std::vector<Side> sides;
        if (straight.width() <= 0 || straight.height() <= 0)
            return sides;

        const auto side = [&](const QRectF& rect, bool across) {
            const qreal from = across ? rect.left() : rect.top();
            const qreal to = across ? rect.right() : rect.bottom();
            const qreal shift = across ? pixel.x() : pixel.y();
            Side laid{rect, across, from, shift, {}};
            for (auto at = static_cast<int>(std::floor(from * ratio + shift));
                 at < std::ceil(to * ratio + shift); ++at) {
                const qreal centre = (at + 0.5 - shift) / ratio;
                const QColor colour =
                    shaderColour(look, across ? QPointF(centre, middle.y()) : QPointF(middle.x(), centre));
                laid.colours.push_back(qRgba(colour.red(), colour.green(), colour.blue(), colour.alpha()));
            }
            // Pixels whose centres lie outside the side are not drawn, whatever their texel.
            sides.push_back(laid);
        };
        const auto span = [](qreal left, qreal top, qreal right, qreal bottom) {
            return QRectF(QPointF(left, top), QPointF(right, bottom));
        };
        std::vector<QRectF> kept;
        for (const int part : {Top, Bottom}) {
            const QRectF rect = parts[part];
            side(span(straight.left(), rect.top(), straight.right(), rect.bottom()), false);
            kept.push_back(span(rect.left(), rect.top(), straight.left(), rect.bottom()));
            kept.push_back(span(straight.right(), rect.top(), rect.right(), rect.bottom()));
        }
        for (const int part : {Left, Right}) {
            const QRectF rect = parts[part];
            side(span(rect.left(), straight.top(), rect.right(), straight.bottom()), true);
            kept.push_back(span(rect.left(), rect.top(), rect.right(), straight.top()));
            kept.push_back(span(rect.left(), straight.bottom(), rect.right(), rect.bottom()));
        }
        kept.insert(kept.end(), parts.begin() + 4, parts.end());
        parts = kept;
        return sides;
    }

    /// The sides' colours as one texture: the columns' strips side by side in its first row, each row's
    /// strip down a column of its own after them.
    void layOut(const std::vector<Side>& straight, QQuickWindow* window) {
        int width = 0;
        int height = 1;
        for (const Side& side : straight) {
            width += side.across ? static_cast<int>(side.colours.size()) : 1;
            if (!side.across)
                height = std::max(height, static_cast<int>(side.colours.size()));
        }
        QImage colours(std::max(width, 1), height, QImage::Format_ARGB32_Premultiplied);
        colours.fill(Qt::transparent);
        std::vector<int> starts;
        int next = 0;
        for (const Side& side : straight) {
            starts.push_back(next);
            for (std::size_t i = 0; i < side.colours.size(); ++i)
                colours.setPixel(side.across ? next + static_cast<int>(i) : next,
                                 side.across ? 0 : static_cast<int>(i), side.colours[i]);
            next += side.across ? static_cast<int>(side.colours.size()) : 1;
        }
        if (!straight.empty() && (!sidesTexture || colours != sidesColours)) {
            sidesColours = colours;
            sidesTexture.reset(window->createTextureFromImage(colours));
            sidesTexture->setFiltering(QSGTexture::Nearest);
            sidesSurface.setTexture(sidesTexture.get());
            flat.markDirty(DirtyMaterial);
        }

        const qreal ratio = window->effectiveDevicePixelRatio();
        sides.allocate(static_cast<int>(6 * straight.size()));
        QSGGeometry::TexturedPoint2D* point = sides.vertexDataAsTexturedPoint2D();
        for (std::size_t i = 0; i < straight.size(); ++i) {
            const Side& side = straight[i];
            // Texel for pixel across the side, from the texel of the pixel that its edge lies in.
            const qreal first = std::floor(side.from * ratio + side.shift) - side.shift;
            const auto texel = [&](QPointF at) {
                const qreal across = (side.across ? at.x() : at.y()) * ratio - first;
                const auto u = static_cast<float>(side.across ? (starts[i] + across) / colours.width()
                                                              : (starts[i] + 0.5) / colours.width());
                const auto v =
                    static_cast<float>(side.across ? 0.5 / colours.height() : across / colours.height());
                return std::pair(u, v);
            };
            for (const QPointF at : {side.rect.topLeft(), side.rect.topRight(), side.rect.bottomLeft(),
                                     side.rect.topRight(), side.rect.bottomRight(), side.rect.bottomLeft()}) {
                const auto [u, v] = texel(at);
                (point++)->set(static_cast<float>(at.x()), static_cast<float>(at.y()), u, v);
            }
        }
        sides.markVertexDataDirty();
        flat.markDirty(DirtyGeometry);
    }

    QSGGeometry frame{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0};
    Material surface;
    // The straight sides, row by row.
    QSGGeometry sides{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
    QImage sidesColours;
    std::unique_ptr<QSGTexture> sidesTexture;
    PremultipliedTextureMaterial sidesSurface;
    QSGGeometryNode flat;
};

} // namespace

ShadowBox::ShadowBox(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &ShadowBox::lookChanged, this, &QQuickItem::update);
    connect(this, &ShadowBox::lookChanged, this, [this] { watch(window()); });
}

void ShadowBox::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void ShadowBox::watch(QQuickWindow* window) {
    settleAfterEachFrame(afterAnimating, window, pixelSides, this, &ShadowBox::settle);
}

void ShadowBox::settle() {
    // The rows' program leaves the opacity out.
    const std::optional<QPointF> now =
        pixelSides && effectiveOpacity(*this) >= 1 ? placeInPixel(*this) : std::nullopt;
    const auto near = [](const std::optional<QPointF>& one, const std::optional<QPointF>& other) {
        return one.has_value() == other.has_value() &&
               (!one || (std::abs(one->x() - other->x()) < 1e-4 && std::abs(one->y() - other->y()) < 1e-4));
    };
    if (near(now, placeShown))
        return;
    placeShown = now;
    update();
}

void ShadowBox::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

QSGNode* ShadowBox::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (width() <= 0 || height() <= 0) {
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<Node*>(old) : new Node;
    node->setLook(
        {
            .size = size(),
            .boxSize = boxSize,
            .offset = offset,
            .color = color,
            .radius = static_cast<float>(radius),
            .blur = static_cast<float>(blur),
            .spread = static_cast<float>(spread),
        },
        placeShown, window());
    return node;
}

} // namespace lb
