#include "ui/widgets/layer_copy.h"

#include "ui/widgets/opengl_steps.h"
#include "ui/widgets/texture_shader.h"
#include "ui/widgets/whole_pixels.h"

#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGGeometryNode>
#include <QSGTextureMaterial>
#include <QSGTextureProvider>

#include <cmath>
#include <memory>

namespace lb {
namespace {

class CopyMaterial : public QSGOpaqueTextureMaterial {
public:
    CopyMaterial() {
        // Never merged with another node's, so that its two triangles stay its own.
        setFlag(RequiresFullMatrix);
        setFiltering(QSGTexture::Nearest);
    }

    [[nodiscard]] QSGMaterialType* type() const override {
        static QSGMaterialType type;
        return &type;
    }
    [[nodiscard]] QSGMaterialShader* createShader(QSGRendererInterface::RenderMode) const override {
        return new TextureShader(TextureShader::Blending::Off);
    }
};

/// Draws the layer again, if its item changed, before the frame that shows it, and copies its texels
/// into a texture of the layout that a software renderer reads on its quick path: it draws into
/// textures of another, which it reads by its general code.
class CopyNode : public QSGGeometryNode {
public:
    CopyNode() {
        setFlag(UsePreprocess);
        // Two triangles of corners of their own, which a software renderer takes for a rectangle.
        shape.setDrawingMode(QSGGeometry::DrawTriangles);
        setGeometry(&shape);
        setMaterial(&material);
    }

    ~CopyNode() override { deleteTexture(copied); }
    CopyNode(const CopyNode&) = delete;
    CopyNode& operator=(const CopyNode&) = delete;

    void set(QSGTextureProvider* provider, QSizeF size, QQuickWindow* shownIn) {
        layer = provider;
        area = size;
        window = shownIn;
        laidOutFor = {};
    }

    void preprocess() override {
        QSGTexture* drawnInto = layer ? layer->texture() : nullptr;
        auto* dynamic = qobject_cast<QSGDynamicTexture*>(drawnInto);
        const bool drawn = dynamic != nullptr && dynamic->updateTexture();
        QSGTexture* texture = drawnInto;
        if (drawnInto != nullptr && window != nullptr) {
            const QSize texels = drawnInto->textureSize();
            // Once for each drawing: where it cannot be copied, the layer's own texture is shown.
            if (drawn || texels != copiedAt) {
                // The layer's own drawing is still waiting in the frame's commands.
                window->beginExternalCommands();
                const unsigned into = copyInUploadLayout(*drawnInto, copied, copiedAt);
                window->endExternalCommands();
                if (into != copied || texels != copiedAt)
                    copy.reset(into == 0 ? nullptr
                                         : QNativeInterface::QSGOpenGLTexture::fromNative(
                                               into, window, texels, QQuickWindow::TextureHasAlphaChannel));
                copied = into;
                copiedAt = texels;
            }
            if (copy)
                texture = copy.get();
        }
        if (texture)
            texture->setFiltering(QSGTexture::Nearest);
        const QSize texels = texture ? texture->textureSize() : QSize();
        if (texture != material.texture() || texels != laidOutFor || drawn) {
            material.setTexture(texture);
            layOut(texels);
            markDirty(DirtyMaterial | DirtyGeometry);
        }
    }

private:
    /// The item's area, from as much of the texture, which spans the area rounded up to whole units: a
    /// texel a pixel.
    void layOut(QSize texels) {
        laidOutFor = texels;
        shape.allocate(texels.isEmpty() ? 0 : 6);
        if (texels.isEmpty())
            return;
        const auto right = static_cast<float>(area.width());
        const auto bottom = static_cast<float>(area.height());
        const auto across = static_cast<float>(kOverOne * area.width() / std::ceil(area.width()));
        const auto down = static_cast<float>(area.height() / std::ceil(area.height()));
        QSGGeometry::TexturedPoint2D* vertex = shape.vertexDataAsTexturedPoint2D();
        vertex[0].set(0, 0, 0, 0);
        vertex[1].set(right, 0, across, 0);
        vertex[2].set(0, bottom, 0, down);
        vertex[3].set(right, 0, across, 0);
        vertex[4].set(right, bottom, across, down);
        vertex[5].set(0, bottom, 0, down);
        shape.markVertexDataDirty();
    }

    QPointer<QSGTextureProvider> layer;
    QQuickWindow* window = nullptr;
    /// The layer's texels, in a layout that a software renderer reads on its quick path.
    unsigned copied = 0;
    QSize copiedAt;
    std::unique_ptr<QSGTexture> copy;
    QSizeF area;
    QSize laidOutFor;
    QSGGeometry shape{QSGGeometry::defaultAttributes_TexturedPoint2D(), 0};
    CopyMaterial material;
};

} // namespace

LayerCopy::LayerCopy(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void LayerCopy::setSource(QQuickItem* item) {
    if (item == source)
        return;
    source = item;
    emit sourceChanged();
    settle();
    update();
}

void LayerCopy::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void LayerCopy::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        update();
}

void LayerCopy::watch(QQuickWindow* window) {
    settleAfterEachFrame(afterAnimating, window, true, this, &LayerCopy::settle);
}

bool LayerCopy::rests() const {
    if (!source || !window() || !isVisible() || width() <= 0 || height() <= 0)
        return false;
    for (const QQuickItem* item = this; item != nullptr; item = item->parentItem())
        if (item->opacity() < 1)
            return false;
    return liesOnWholePixels(*this);
}

void LayerCopy::settle() {
    const bool now = rests();
    if (now == resting)
        return;
    resting = now;
    emit restingChanged();
    update();
}

QSGNode* LayerCopy::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    auto* node = static_cast<CopyNode*>(old);
    if (!resting || !source || !source->isTextureProvider()) {
        delete node;
        return nullptr;
    }
    if (node == nullptr)
        node = new CopyNode;
    node->set(source->textureProvider(), size(), window());
    return node;
}

} // namespace lb
