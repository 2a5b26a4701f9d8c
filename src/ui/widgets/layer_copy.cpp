#include "ui/widgets/layer_copy.h"

#include "ui/widgets/opengl_steps.h"
#include "ui/widgets/texture_rectangle_node.h"
#include "ui/widgets/texture_shader.h"
#include "ui/widgets/turning_item.h"
#include "ui/widgets/turning_window.h"
#include "ui/widgets/whole_pixels.h"

#include <QQuickWindow>
#include <QSGDynamicTexture>
#include <QSGRenderNode>
#include <QSGTextureMaterial>
#include <QSGTextureProvider>

#include <algorithm>
#include <cmath>
#include <memory>
#include <mutex>

namespace lb {

/// A box of the copy's texels that the UI thread asks for, and the thread that draws reads back.
struct LayerCopy::BoxReading {
    std::mutex mutex;
    /// Null while none is asked for.
    QRect asked;
    quint64 askedAt = 0;
    QImage pixels;
    QRect read;
    quint64 readAt = 0;

    /// On the thread that draws, with the window's context current; the texels lie `margin` columns in.
    void readIfAsked(QSGTexture& texture, QQuickWindow& window, int margin) {
        const std::lock_guard lock(mutex);
        if (asked.isNull())
            return;
        window.beginExternalCommands();
        pixels = readTexels(texture, asked.translated(margin, 0));
        window.endExternalCommands();
        read = std::exchange(asked, {});
        readAt = askedAt;
    }
};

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
/// textures of another, which it reads by its general code. The texels go a few columns in (`margin`), so
/// that those under each of the renderer's tiles start on a word of 16 bytes: its quick path reads such a
/// row where it lies, and copies any other into a row of its own first.
class LayerTexels {
public:
    LayerTexels() = default;
    ~LayerTexels() { deleteTexture(copied); }
    LayerTexels(const LayerTexels&) = delete;
    LayerTexels& operator=(const LayerTexels&) = delete;

    void set(QSGTextureProvider* provider, QQuickWindow* shownIn,
             std::shared_ptr<LayerCopy::BoxReading> boxes, int columnsIn = 0) {
        reading = std::move(boxes);
        layer = provider;
        window = shownIn;
        margin = columnsIn;
    }

    /// In the node's preprocess: draws the layer again if its item changed, and with `copies`, copies it.
    /// Gives whether it was drawn again.
    bool refresh(bool copies) {
        QSGTexture* drawnInto = own();
        auto* dynamic = qobject_cast<QSGDynamicTexture*>(drawnInto);
        const bool drawn = dynamic != nullptr && dynamic->updateTexture();
        shown = drawnInto;
        if (copies && drawnInto != nullptr && window != nullptr) {
            const QSize texels = drawnInto->textureSize();
            // Once for each drawing: where it cannot be copied, the layer's own texture is shown.
            if (drawn || texels != copiedAt || margin != copiedIn) {
                // The layer's own drawing is still waiting in the frame's commands.
                window->beginExternalCommands();
                const unsigned into = copyInUploadLayout(*drawnInto, copied, copiedSize(), margin);
                window->endExternalCommands();
                const bool remade = texels != copiedAt || margin != copiedIn;
                copiedAt = texels;
                copiedIn = margin;
                if (into != copied || remade)
                    copy.reset(into == 0
                                   ? nullptr
                                   : QNativeInterface::QSGOpenGLTexture::fromNative(
                                         into, window, copiedSize(), QQuickWindow::TextureHasAlphaChannel));
                copied = into;
            }
            if (copy) {
                shown = copy.get();
                if (reading)
                    reading->readIfAsked(*copy, *window, copiedIn);
            }
        }
        if (shown)
            shown->setFiltering(QSGTexture::Nearest);
        return drawn;
    }

    /// The texture that the layer draws into.
    [[nodiscard]] QSGTexture* own() const { return layer ? layer->texture() : nullptr; }
    /// Its copy in the quick path's layout, or itself where it has none.
    [[nodiscard]] QSGTexture* toShow() const { return shown; }
    /// The columns before the layer's texels in the texture shown.
    [[nodiscard]] int columnsIn() const { return shown != nullptr && shown == copy.get() ? copiedIn : 0; }

private:
    [[nodiscard]] QSize copiedSize() const { return {copiedAt.width() + copiedIn, copiedAt.height()}; }

    QPointer<QSGTextureProvider> layer;
    QQuickWindow* window = nullptr;
    std::shared_ptr<LayerCopy::BoxReading> reading;
    int margin = 0;
    /// The layer's texels, in a layout that a software renderer reads on its quick path.
    unsigned copied = 0;
    QSize copiedAt;
    int copiedIn = 0;
    std::unique_ptr<QSGTexture> copy;
    QSGTexture* shown = nullptr;
};

/// Shows the layer's texels texel for pixel, unblended.
class CopyNode : public TextureRectangleNode<CopyMaterial> {
public:
    /// `columnsIn`: where the copy's texels go in its texture, as `LayerTexels` has it.
    void set(QSGTextureProvider* provider, QSizeF size, QQuickWindow* shownIn,
             std::shared_ptr<LayerCopy::BoxReading> boxes, int columnsIn) {
        texels.set(provider, shownIn, std::move(boxes), columnsIn);
        area = size;
        layOutAgain();
    }

    void preprocess() override {
        const bool drawn = texels.refresh(true);
        show(texels.toShow(), drawn);
    }

private:
    /// The item's area, from as much of the texture past its first columns; the rest spans the area rounded
    /// up to whole units: a texel a pixel.
    void layOut(QSGGeometry& triangles, QSize size) override {
        const int columnsIn = texels.columnsIn();
        const double across = kOverOne * area.width() * (size.width() - columnsIn) / std::ceil(area.width());
        layOutRectangle(triangles, QRectF(QPointF(), area),
                        QRectF(columnsIn / double(size.width()), 0, across / size.width(),
                               area.height() / std::ceil(area.height())));
    }

    LayerTexels texels;
    QSizeF area;
};

/// Puts the layer's own texels into the layer that this is drawn into, byte for byte, in place of drawing
/// them: both are textures that the renderer draws into, of one layout, which it copies as memory and
/// fills only by its general code.
class IntoLayerNode : public QSGRenderNode {
public:
    IntoLayerNode() { setFlag(UsePreprocess); }

    /// `at` is where it lies in the layer drawn into, in pixels from its top left corner.
    void set(QSGTextureProvider* provider, QSizeF size, QPoint at, QQuickWindow* shownIn) {
        texels.set(provider, shownIn, nullptr);
        area = size;
        place = at;
    }

    void preprocess() override { (void)texels.refresh(false); }

    void render(const RenderState* state) override {
        QSGTexture* texture = texels.own();
        const QMatrix4x4& projection = *state->projectionMatrix();
        if (texture == nullptr || projection(1, 1) == 0)
            return;
        // The projection spans the framebuffer from -1 to 1. A layer that the renderer draws into has the
        // item's top in its first row, as the texels have; where the first row is the bottom, as in the
        // window, they go in turned over.
        const bool rowsRunUp = projection(1, 1) < 0;
        const int height = qRound(2 / std::abs(projection(1, 1)));
        const QRect into(place, texture->textureSize());
        copyIntoDrawnFramebuffer(
            *texture, rowsRunUp ? into.translated(0, height - into.height() - 2 * into.top()) : into,
            rowsRunUp);
    }

    [[nodiscard]] StateFlags changedStates() const override { return {}; }
    [[nodiscard]] RenderingFlags flags() const override { return BoundedRectRendering; }
    [[nodiscard]] QRectF rect() const override { return {QPointF(), area}; }

private:
    LayerTexels texels;
    QSizeF area;
    QPoint place;
};

/// The items with something to draw in `item` and under it, shown, that reach into `area` (in `frame`'s
/// units), with the opacity that each is drawn at.
void drawnInto(QQuickItem* item, const QRectF& area, const QQuickItem* frame, qreal opacity,
               std::vector<std::pair<QQuickItem*, qreal>>& found) {
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    opacity *= item->opacity();
    if (item->flags().testFlag(QQuickItem::ItemHasContents) &&
        item->mapRectToItem(frame, item->boundingRect()).intersects(area))
        found.emplace_back(item, opacity);
    for (QQuickItem* child : item->childItems())
        drawnInto(child, area, frame, opacity, found);
}

/// Whether the item is a plain rectangle of one colour over the whole of `frame`.
bool coversAll(const QQuickItem& item, const QQuickItem& frame) {
    return qstrcmp(item.metaObject()->className(), "QQuickRectangle") == 0 &&
           item.property("radius").toReal() == 0 && !item.property("gradient").value<QObject*>() &&
           item.mapRectToItem(&frame, item.boundingRect()).contains(frame.boundingRect());
}

/// The opacity that `item` is drawn at, below `frame`.
qreal opacityBelow(const QQuickItem* item, const QQuickItem* frame) {
    qreal opacity = 1;
    for (; item && item != frame; item = item->parentItem())
        opacity *= item->opacity();
    return opacity;
}

/// What is drawn after `item` over `area` (in `frame`'s units): what follows it in `parent`, and what
/// follows each item above that, up to `frame`, in the order drawn.
void drawnAfter(const QQuickItem* item, const QQuickItem* parent, const QQuickItem* frame, const QRectF& area,
                std::vector<std::pair<QQuickItem*, qreal>>& over) {
    for (const QQuickItem* below = item; below != frame && parent != nullptr;) {
        QList<QQuickItem*> siblings = parent->childItems();
        std::stable_sort(siblings.begin(), siblings.end(),
                         [](const QQuickItem* a, const QQuickItem* b) { return a->z() < b->z(); });
        for (qsizetype after = siblings.indexOf(below) + 1; after < siblings.size(); ++after)
            drawnInto(siblings[after], area, frame, opacityBelow(parent, frame), over);
        below = parent;
        parent = parent->parentItem();
    }
}

/// The columns of texels that go before the copy's own in its texture, so that at each of the renderer's
/// tiles, 64 pixels wide from the window's left edge, a row of the copy starts on four whole texels.
int columnsBefore(const QQuickItem& item) {
    const QQuickWindow* window = item.window();
    if (window == nullptr || window->effectiveDevicePixelRatio() != 1)
        return 0;
    const int left = qRound(item.mapToScene(QPointF()).x());
    return ((left % 4) + 4) % 4;
}

/// Frames of the window shown without a change before what is lifted turns in a window of its own.
constexpr int kCalmFramesBeforeApart = 3;

} // namespace

LayerCopy::LayerCopy(QQuickItem* parent) : QQuickItem(parent), reading(std::make_shared<BoxReading>()) {
    setFlag(ItemHasContents);
    connect(this, &LayerCopy::liftsTurningChanged, this, &LayerCopy::settle);
}

LayerCopy::~LayerCopy() {
    putBack();
    apart.reset();
}

void LayerCopy::setSource(QQuickItem* item) {
    if (item == source)
        return;
    source = item;
    emit sourceChanged();
    settle();
    update();
}

void LayerCopy::setIntoLayer(QQuickItem* into) {
    if (into == intoLayer)
        return;
    intoLayer = into;
    emit intoLayerChanged();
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
    // Its own window lies in the window that it was in.
    putBack();
    apart.reset();
    QObject::disconnect(frameSwapped);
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

QQuickItem* LayerCopy::drawnItem() const {
    return source ? source->property("sourceItem").value<QQuickItem*>() : nullptr;
}

bool LayerCopy::mayLift(const std::vector<TurningItem*>& turning, std::vector<QColor>& tints) const {
    QQuickItem* drawn = drawnItem();
    if (!drawn || turning.empty())
        return false;
    tints.clear();
    for (const TurningItem* item : turning) {
        QQuickItem* place = item->place();
        if (!place || (place != drawn && !drawn->isAncestorOf(place)))
            return false;
        const QRectF area = place->mapRectToItem(drawn, QRectF(item->turnsAt(), item->size()));
        // Lifted, it would lose what the items above it do to it.
        if (opacityBelow(place, drawn) < 1 || area.size() != item->size())
            return false;
        for (const QQuickItem* above = place; above != drawn; above = above->parentItem())
            if (above->clip() && !above->mapRectToItem(drawn, above->boundingRect()).contains(area))
                return false;
        // What is drawn after it: what follows it in its place, and what follows each item above it, in
        // the order drawn.
        std::vector<std::pair<QQuickItem*, qreal>> over;
        drawnAfter(item, place, drawn, area, over);
        if (over.size() > 1 || (over.size() == 1 && !coversAll(*over.front().first, *drawn)))
            return false;
        QColor tint = Qt::transparent;
        if (!over.empty()) {
            tint = over.front().first->property("color").value<QColor>();
            tint.setAlphaF(static_cast<float>(tint.alphaF() * over.front().second));
        }
        tints.push_back(tint);
    }
    return true;
}

void LayerCopy::putBack() {
    for (const QPointer<TurningItem>& item : std::exchange(lifted, {}))
        if (item)
            item->putBack();
    if (apart)
        apart->hide();
}

void LayerCopy::handBack() {
    if (!apart || !apart->isShown())
        return;
    // In the same step as their own window goes, before it could draw a frame without them: the display
    // keeps that window's last pixels, the arc's included, until this window's next frame covers them.
    for (const QPointer<TurningItem>& item : lifted)
        if (item)
            item->lift(this, item->tint());
    apart->hide();
}

QRect LayerCopy::apartBox() const {
    QRectF area;
    for (const QPointer<TurningItem>& item : lifted)
        if (item && item->place())
            area |= item->place()->mapRectToScene(QRectF(item->turnsAt(), item->size()));
    const QQuickItem* top = window()->contentItem();
    // A margin for the edge of what turns, drawn smooth.
    const QRect box = area.toAlignedRect().adjusted(-2, -2, 2, 2) & QRect(QPoint(), window()->size());
    std::vector<std::pair<QQuickItem*, qreal>> over;
    drawnAfter(this, parentItem(), top, box, over);
    return over.empty() ? box : QRect();
}

QImage LayerCopy::boxRead(const QRect& box) {
    const std::lock_guard lock(reading->mutex);
    const QRect texels = box.translated(-mapToScene({0, 0}).toPoint());
    if (reading->readAt == changes && reading->read == texels && !reading->pixels.isNull())
        return std::exchange(reading->pixels, {});
    if (reading->asked.isNull() || reading->askedAt != changes) {
        reading->asked = texels;
        reading->askedAt = changes;
    }
    return {};
}

void LayerCopy::afterFrame() {
    if (!turnsApart || !resting || lifted.empty())
        return;
    if (apart && apart->isShown()) {
        // The copy changed under the box: the small window shows its new pixels under what turns.
        if (QImage pixels = boxRead(apart->box()); !pixels.isNull() && pixels != apartPixels) {
            apart->show(apart->box(), pixels);
            apartPixels = std::move(pixels);
        }
        return;
    }
    if (++calmFrames < kCalmFramesBeforeApart)
        return;
    // The box, its read-back and the small window's place are in the window's units, which are its pixels
    // only at a ratio of one; at another, what is lifted goes on turning over the copy.
    if (window()->effectiveDevicePixelRatio() != 1)
        return;
    const QRect box = apartBox();
    if (box.isEmpty())
        return;
    QImage pixels = boxRead(box);
    if (pixels.isNull())
        return;
    if (!apart)
        apart = std::make_unique<TurningWindow>(*window());
    apart->show(box, pixels);
    apartPixels = std::move(pixels);
    for (const QPointer<TurningItem>& item : lifted)
        if (item)
            item->lift(apart->contentItem(), item->tint(), box.topLeft());
}

void LayerCopy::settle() {
    ++changes;
    calmFrames = 0;
    // The small window stays through changes that leave the box of the window alone, as a key in a dialog.
    if (apart && apart->isShown() && (!rests() || apartBox() != apart->box()))
        handBack();
    bool now = rests();
    if (liftsTurning) {
        QQuickItem* drawn = drawnItem();
        const std::vector<TurningItem*> turning =
            drawn ? TurningItem::turningWithin(*drawn) : std::vector<TurningItem*>();
        std::vector<TurningItem*> shown;
        for (const QPointer<TurningItem>& item : lifted)
            if (item && item->turnsShown())
                shown.push_back(item);
        std::vector<QColor> tints;
        const auto tinted = [&] {
            for (std::size_t index = 0; index < shown.size(); ++index)
                if (shown[index]->tint() != tints[index])
                    return false;
            return true;
        };
        if (resting && (!now || shown.size() != lifted.size() || !turning.empty() || !mayLift(shown, tints) ||
                        !tinted())) {
            // Back in place first, so that the frame in which the item draws itself again shows them.
            putBack();
            now = false;
        } else if (!resting && now) {
            now = mayLift(turning, tints);
            for (std::size_t index = 0; now && index < turning.size(); ++index) {
                turning[index]->lift(this, tints[index]);
                lifted.emplace_back(turning[index]);
            }
        }
        for (const QPointer<TurningItem>& item : lifted)
            if (item)
                item->follow();
    }
    if (apart && apart->isShown())
        (void)boxRead(apart->box());
    const bool watchesFrames = turnsApart && now && !lifted.empty();
    if (!watchesFrames)
        QObject::disconnect(frameSwapped);
    else if (!frameSwapped && window())
        frameSwapped = connect(window(), &QQuickWindow::frameSwapped, this, &LayerCopy::afterFrame,
                               Qt::QueuedConnection);
    // Its place in the layer that it is drawn into moves with the items between them.
    const QPointF inLayer = intoLayer ? mapToItem(intoLayer, QPointF()) : QPointF();
    const int before = columnsBefore(*this);
    if (now == resting) {
        const bool placed = std::exchange(placedAt, inLayer) != inLayer;
        const bool aligned = std::exchange(columnsIn, before) != before;
        if ((placed || aligned) && resting)
            update();
        return;
    }
    placedAt = inLayer;
    columnsIn = before;
    resting = now;
    emit restingChanged();
    update();
}

QSGNode* LayerCopy::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!resting || !source || !source->isTextureProvider()) {
        delete old;
        return nullptr;
    }
    // A copy in a layer is put there as it is, where it lies on its whole pixels; the lifted items' box is
    // read from a copy in the window.
    const QPointF inLayer = intoLayer ? mapToItem(intoLayer, QPointF()) : QPointF();
    if (intoLayer && !liftsTurning && inLayer == inLayer.toPoint()) {
        auto* node = dynamic_cast<IntoLayerNode*>(old);
        if (node == nullptr) {
            delete old;
            node = new IntoLayerNode;
        }
        node->set(source->textureProvider(), size(), inLayer.toPoint(), window());
        return node;
    }
    auto* node = dynamic_cast<CopyNode*>(old);
    if (node == nullptr) {
        delete old;
        node = new CopyNode;
    }
    node->set(source->textureProvider(), size(), window(), reading, columnsIn);
    return node;
}

} // namespace lb
