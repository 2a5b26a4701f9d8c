#pragma once

#include <QImage>
#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <memory>
#include <vector>

namespace lb {

class TurningItem;
class TurningWindow;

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
/// With `turnsApart` as well, once the copy has rested for a few frames with something lifted, what is
/// lifted turns in a small window of its own over its box (`TurningWindow`), over the copy's pixels of that
/// box read back once, so that this window draws no frames at all; where nothing else of the window is drawn
/// over that box. It stays while the window's frames leave that box alone, showing the copy's pixels of it
/// as they are read after each; otherwise the lifted items come back over the copy and the small window
/// goes in one step, before it could draw a frame without them.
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
    Q_PROPERTY(bool turnsApart MEMBER turnsApart NOTIFY turnsApartChanged)
    /// The enclosing `RestingLayer` while it rests, so that this is drawn only into its texture, not into the
    /// window; null otherwise. Its texels are then put there as they are, byte for byte, which a software
    /// renderer does at a fraction of the cost of filling them by its general code, the only one that it
    /// draws into a layer with.
    Q_PROPERTY(QQuickItem* intoLayer READ layerDrawnInto WRITE setIntoLayer NOTIFY intoLayerChanged)

public:
    explicit LayerCopy(QQuickItem* parent = nullptr);
    ~LayerCopy() override;
    LayerCopy(const LayerCopy&) = delete;
    LayerCopy& operator=(const LayerCopy&) = delete;

    [[nodiscard]] QQuickItem* sourceLayer() const { return source; }
    void setSource(QQuickItem* item);
    [[nodiscard]] bool isResting() const { return resting; }
    [[nodiscard]] QQuickItem* layerDrawnInto() const { return intoLayer; }
    void setIntoLayer(QQuickItem* into);

    /// Shared with the thread that draws.
    struct BoxReading;

signals:
    void sourceChanged();
    void restingChanged();
    void liftsTurningChanged();
    void turnsApartChanged();
    void intoLayerChanged();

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
    /// The box of the window's pixels that the lifted items draw into, where nothing else is drawn over it.
    [[nodiscard]] QRect apartBox() const;
    /// Back over the copy from their own window, which goes at once.
    void handBack();
    /// The copy's pixels of `box` of the window, read as the copy is now; null until they are read, which
    /// this asks for.
    [[nodiscard]] QImage boxRead(const QRect& box);
    void afterFrame();

    QPointer<QQuickItem> source;
    bool resting = false;
    bool liftsTurning = false;
    std::vector<QPointer<TurningItem>> lifted;
    QMetaObject::Connection afterAnimating;

    bool turnsApart = false;
    QPointer<QQuickItem> intoLayer;
    /// Its place in `intoLayer`, as last drawn.
    QPointF placedAt;
    /// The columns before the copy's texels in its texture, as last drawn.
    int columnsIn = 0;
    std::unique_ptr<TurningWindow> apart;
    std::shared_ptr<BoxReading> reading;
    QMetaObject::Connection frameSwapped;
    /// The window's frames shown since its last change.
    int calmFrames = 0;
    /// The window's changes, counted so that a box read before the last one is not taken.
    quint64 changes = 0;
    /// What the small window shows under what turns.
    QImage apartPixels;
};

} // namespace lb
