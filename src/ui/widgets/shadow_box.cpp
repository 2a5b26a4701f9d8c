#include "ui/widgets/shadow_box.h"

#include <QSGGeometryNode>
#include <QSGMaterial>

#include <algorithm>
#include <array>
#include <cstring>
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

class Node : public QSGGeometryNode {
public:
    Node() {
        setGeometry(&frame);
        setMaterial(&surface);
        frame.setDrawingMode(QSGGeometry::DrawTriangles);
    }

    void setLook(const ShadowBox::Look& look) {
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
    QSGGeometry frame{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0, 0};
    Material surface;
};

} // namespace

ShadowBox::ShadowBox(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &ShadowBox::lookChanged, this, &QQuickItem::update);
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
    node->setLook({
        .size = size(),
        .boxSize = boxSize,
        .offset = offset,
        .color = color,
        .radius = static_cast<float>(radius),
        .blur = static_cast<float>(blur),
        .spread = static_cast<float>(spread),
    });
    return node;
}

} // namespace lb
