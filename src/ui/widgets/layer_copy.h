#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

namespace lb {

/// Shows the texture of `source`, a live `ShaderEffectSource` of an item that it covers, in place of that
/// item while this item rests: at whole pixels of the window, neither scaled nor turned, at full opacity.
/// The layer is then drawn only when the item's nodes change, and its texture is copied texel for pixel
/// without blending, which a software renderer fills at a fraction of the cost of the item's own shapes
/// and throws away what lies under it, the window's clear included. So the item must be opaque over all
/// of this one, and lie under whatever changes from frame to frame. While the item moves by fractions of
/// a pixel or fades, it draws itself, and the two hand over in one frame: the layer is drawn by the same
/// renderer, so the pixels are the same.
///
/// `RestingLayer` puts the three together: the source's `hideSource` binds to `resting`, and its
/// `sourceRect` starts at the item's corner and reaches its size rounded up to whole units, so that a
/// texel is a pixel.
class LayerCopy : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* source READ sourceLayer WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool resting READ isResting NOTIFY restingChanged)

public:
    explicit LayerCopy(QQuickItem* parent = nullptr);

    [[nodiscard]] QQuickItem* sourceLayer() const { return source; }
    void setSource(QQuickItem* item);
    [[nodiscard]] bool isResting() const { return resting; }

signals:
    void sourceChanged();
    void restingChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watch(QQuickWindow* window);
    [[nodiscard]] bool rests() const;
    void settle();

    QPointer<QQuickItem> source;
    bool resting = false;
    QMetaObject::Connection afterAnimating;
};

} // namespace lb
