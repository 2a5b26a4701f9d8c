#pragma once

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <vector>

namespace lb {

class TurningItem;

/// Shows the texture of `source`, a live `ShaderEffectSource` of an item that it covers, in place of that
/// item while this item rests: at whole pixels of the window, neither scaled nor turned, at full opacity.
/// The layer is then drawn only when the item's nodes change, and its texture is copied texel for pixel
/// without blending, which a software renderer fills at a fraction of the cost of the item's own shapes
/// and throws away what lies under it, the window's clear included. So the item must be opaque over all
/// of this one, and lie under whatever changes from frame to frame. While the item moves by fractions of
/// a pixel or fades, it draws itself, and the two hand over in one frame: the layer is drawn by the same
/// renderer, so the pixels are the same.
///
/// With `liftsTurning`, the item may hold things that turn on the thread that draws (`TurningItem`), which
/// would have the layer drawn again at each turn: it is then copied only while something turns, and only
/// where nothing of the item is drawn over what turns but a translucent rectangle over all of it, as the
/// dim layer under a dialog. What turns is lifted out of the item while it rests, drawn over the copy, in
/// the same place, mixed with that rectangle's colour: the rectangle blended over the turning thing, or
/// the thing in the mixed colour over the rectangle, come to the same within rounding.
///
/// `RestingLayer` puts the three together: the source's `hideSource` binds to `resting`, and its
/// `sourceRect` starts at the item's corner and reaches its size rounded up to whole units, so that a
/// texel is a pixel.
class LayerCopy : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(QQuickItem* source READ sourceLayer WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(bool resting READ isResting NOTIFY restingChanged)
    Q_PROPERTY(bool liftsTurning MEMBER liftsTurning NOTIFY liftsTurningChanged)

public:
    explicit LayerCopy(QQuickItem* parent = nullptr);
    ~LayerCopy() override;
    LayerCopy(const LayerCopy&) = delete;
    LayerCopy& operator=(const LayerCopy&) = delete;

    [[nodiscard]] QQuickItem* sourceLayer() const { return source; }
    void setSource(QQuickItem* item);
    [[nodiscard]] bool isResting() const { return resting; }

signals:
    void sourceChanged();
    void restingChanged();
    void liftsTurningChanged();

protected:
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;

private:
    void watch(QQuickWindow* window);
    [[nodiscard]] bool rests() const;
    [[nodiscard]] QQuickItem* drawnItem() const;
    /// Whether all of `turning`, lifted or not, may be drawn over the copy, and under what colour each.
    [[nodiscard]] bool mayLift(const std::vector<TurningItem*>& turning, std::vector<QColor>& tints) const;
    void putBack();
    void settle();

    QPointer<QQuickItem> source;
    bool resting = false;
    bool liftsTurning = false;
    std::vector<QPointer<TurningItem>> lifted;
    QMetaObject::Connection afterAnimating;
};

} // namespace lb
