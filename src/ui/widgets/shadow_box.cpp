#include "ui/widgets/shadow_box.h"

#include <QSGGeometryNode>
#include <QSGMaterial>

#include <algorithm>
#include <array>
#include <cstring>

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

/// The outer corners, then those of the hole, clockwise from the top left; two triangles for each side.
constexpr std::array<quint16, 24> kFrame{0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5,
                                         2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};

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
        // Where the box covers every pixel by more than one, the shader gives nothing; a pixel of margin
        // keeps rounding away from the edge.
        const qreal inset = std::max<qreal>(look.radius, 1) + 1;
        QRectF hole(QPointF(), look.boxSize);
        hole.moveCenter(outer.center() - look.offset);
        hole.adjust(inset, inset, -inset, -inset);
        hole &= outer;
        if (hole.width() <= 0 || hole.height() <= 0)
            hole = QRectF(outer.center(), QSizeF());
        const std::array corners{outer.topLeft(), outer.topRight(), outer.bottomRight(), outer.bottomLeft(),
                                 hole.topLeft(),  hole.topRight(),  hole.bottomRight(),  hole.bottomLeft()};
        QSGGeometry::TexturedPoint2D* vertices = frame.vertexDataAsTexturedPoint2D();
        for (size_t corner = 0; corner < corners.size(); ++corner) {
            const QPointF at = corners[corner];
            vertices[corner].set(static_cast<float>(at.x()), static_cast<float>(at.y()),
                                 static_cast<float>(at.x() / look.size.width()),
                                 static_cast<float>(at.y() / look.size.height()));
        }
        std::ranges::copy(kFrame, frame.indexDataAsUShort());
        markDirty(DirtyGeometry | DirtyMaterial);
    }

private:
    QSGGeometry frame{QSGGeometry::defaultAttributes_TexturedPoint2D(), 8, 24};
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
