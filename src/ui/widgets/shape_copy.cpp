/*
 * Draws another item's texture as one rectangle, and only while its texels would fall on the
 * window's pixels. Changed properties and the look after each frame's animations lead to `decide`,
 * which keeps its answer in `drawn`. `updatePaintNode` acts on that answer alone, making, updating
 * or deleting the node.
 */
#include "ui/widgets/shape_copy.h"

#include "ui/widgets/texture_rectangle_node.h"
#include "ui/widgets/texture_shader.h"
#include "ui/widgets/whole_pixels.h"

#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGTextureProvider>

#include <cmath>

namespace lb {
namespace {

/// The source's texels from `corner`, in the item's units, texel for pixel.
class CopyNode : public TextureRectangleNode<PremultipliedTextureMaterial> {
public:
    void set(QSGTextureProvider* provider, QPointF at, qreal pixelsAUnit) {
        layer = provider;
        corner = at;
        ratio = pixelsAUnit;
        // `show` passes over an unchanged texture, so a new corner or ratio alone would not reach
        // the triangles.
        layOutAgain();
    }

    void preprocess() override {
        QSGTexture* texture = layer ? layer->texture() : nullptr;
        // Drawn again if its shape changed; every copy of one source asks, the first draws.
        auto* dynamic = qobject_cast<QSGDynamicTexture*>(texture);
        const bool redrawn = dynamic != nullptr && dynamic->updateTexture();
        if (texture)
            texture->setFiltering(QSGTexture::Nearest);
        show(texture, redrawn);
    }

private:
    // Texels over the ratio give units: 40 texels at a ratio of 2 cover 20. Starting at `-corner`
    // puts the shape's corner, which lies that far into the texture, on the item's own.
    void layOut(QSGGeometry& triangles, QSize size) override {
        // A hair over a texel a pixel, so that the quick path copies the rows whole.
        layOutRectangle(triangles, QRectF(-corner, QSizeF(size) / ratio), QRectF(0, 0, kOverOne, 1));
    }

    QPointer<QSGTextureProvider> layer;
    QPointF corner;
    qreal ratio = 1;
};

} // namespace

ShapeCopy::ShapeCopy(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &ShapeCopy::lookChanged, this, &QQuickItem::update);
    connect(this, &ShapeCopy::lookChanged, this, [this] { watch(window()); });
    connect(this, &ShapeCopy::placeChanged, this, &QQuickItem::update);
    connect(this, &ShapeCopy::placeChanged, this,
            [this] { decide(wanted ? placeInPixel(*this) : std::nullopt); });
}

void ShapeCopy::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void ShapeCopy::watch(QQuickWindow* window) {
    settleAfterEachFrame(afterAnimating, window, wanted, this, &ShapeCopy::settle);
}

void ShapeCopy::settle() {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const std::optional<QPointF> inPixel = wanted ? placeInPixel(*this) : std::nullopt;
    // In units, as `place` is: half a pixel at a ratio of 2 is 0.25.
    const QPointF now = inPixel ? *inPixel / ratio : QPointF(-1, -1);
    if (now != lies) {
        // `lies` is stored first, as a binding woken by this may read it and write `place`, which
        // runs `decide` in turn.
        lies = now;
        emit liesChanged();
    }
    decide(inPixel);
}

void ShapeCopy::decide(const std::optional<QPointF>& inPixel) {
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1;
    const QPointF now = inPixel ? *inPixel / ratio : QPointF(-1, -1);
    const auto near = [](qreal one, qreal other) { return std::abs(one - other) < 1e-4; };
    const bool draws = inPixel && source && source->isTextureProvider() && effectiveOpacity(*this) >= 1 &&
                       near(now.x(), place.x()) && near(now.y(), place.y());
    // Reached after each frame, so updating regardless would keep asking for another one.
    if (draws == drawn)
        return;
    drawn = draws;
    update();
    emit drawnChanged();
}

QSGNode* ShapeCopy::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!drawn || !source) {
        // The scene graph leaves the old node to this function, so returning null without deleting
        // it would leak it.
        delete old;
        return nullptr;
    }
    auto* node = old ? static_cast<CopyNode*>(old) : new CopyNode;
    node->set(source->textureProvider(), place, window()->effectiveDevicePixelRatio());
    return node;
}

} // namespace lb
