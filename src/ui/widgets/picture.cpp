/*
 * Shows an image decoded for about the size at which it is drawn. Changes of source or size lead
 * to a polish, where updatePolish compares what is wanted with what is shown and takes the image
 * from the cache or orders it; show() then puts the result in place. updatePaintNode turns it into
 * a texture, again only when textureOutdated is set or the node is new. While the picture lies on
 * whole window pixels, settle() swaps in a second image made for exactly those pixels.
 */
#include "ui/widgets/picture.h"

#include "ui/widgets/picture_node.h"
#include "ui/widgets/whole_pixels.h"

#include <QQuickWindow>
#include <QVariantAnimation>
#include <QtMath>

namespace lb {
namespace {

/// Large pictures are decoded in steps of size, so that near sizes share one.
int decodedLength(qreal pixels) {
    // Up to 128 the length is exact, above it goes up to a multiple of 32: 129 to 160 all give
    // 160, and 161 gives 192.
    const int length = qCeil(std::max(pixels, 0.0));
    return length <= 128 ? length : (length + 31) / 32 * 32;
}

} // namespace

Picture::Picture(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    // Loading waits for the frame, by when the source, the version and the size have all been set.
    connect(this, &Picture::contentChanged, this, &Picture::reload);
    connect(this, &Picture::targetChanged, this, &Picture::reload);
    connect(this, &Picture::targetChanged, this, [this] { watch(window()); });
    connect(this, &Picture::lookChanged, this, &Picture::redraw);
    // The copy on the window's pixels depends on where the picture sits.
    connect(this, &Picture::lookChanged, this, [this] {
        if (pixelCopy)
            polish();
    });
    connect(&ImageCache::instance(), &ImageCache::evicted, this, [this](const QString& evicted) {
        if (evicted == requested.source)
            reload();
    });
    polish();
}

qreal Picture::aspectRatio() const {
    return ready() ? qreal(shown.originalSize.width()) / shown.originalSize.height() : 0;
}

void Picture::resetTint() {
    tint = {};
    emit lookChanged();
}

void Picture::reload() {
    outdated = true;
    // Without dropping the ticket, an unchanged request would count as still under way, and
    // updatePolish would return early. `outdated` likewise gets it past the check for a size that
    // suits.
    ticket.reset();
    polish();
}

// All in device pixels. Without pixelCopy the layout is the default one each time, so that in
// updatePolish the size alone decides whether the shown image still suits.
ImageTarget Picture::target() const {
    const qreal density = window() ? window()->effectiveDevicePixelRatio() : 1;
    return {{decodedLength(width() * density), decodedLength(height() * density)},
            fillMode != Contain,
            qRound(blur * density),
            pixelCopy ? layout(density) : PictureLayout()};
}

PictureLayout Picture::layout(qreal scale) const {
    return {size() * scale, static_cast<PictureLayout::Fit>(fillMode), alignY};
}

bool Picture::isSharpEnough(const ImageTarget& wanted) const {
    const int needed = wanted.sizeFor(shown.originalSize).width();
    // Accepts an image that is no smaller than needed and at most one and a half times as wide.
    // One 300 wide serves needs from 200 to 300; at 199 a smaller one is ordered, at 301 a larger.
    return needed <= shown.image.width() && needed * 3 >= shown.image.width() * 2;
}

void Picture::componentComplete() {
    QQuickItem::componentComplete();
    // Not only in the first frame's polish: a page's first frame may wait for it.
    if (urgent && window())
        updatePolish();
}

void Picture::updatePolish() {
    if (source.isEmpty() && bytes.isEmpty()) {
        requested = {};
        show({});
        return;
    }

    const ImageRequest request{bytes.isEmpty() ? ImageCache::normalized(source) : QString(), bytes, version,
                               target()};
    if (request.target.box.isNull() || (ticket && request == requested))
        return;
    // A failed picture is not ordered again at each polish; it takes a reload() to try once more.
    if (!outdated &&
        (hasFailed || (isSharpEnough(request.target) && request.target.onPixels == shownOnPixels))) {
        // Back at a size that suits: what was ordered for another size meanwhile must not replace it.
        ticket.reset();
        return;
    }

    // Has to be worked out before `requested` is overwritten, and `requested` has to be set before
    // show(), which takes the layout from it.
    const bool samePicture = request.source == requested.source && request.bytes == requested.bytes;
    requested = request;
    if (const DecodedImage* known = ImageCache::instance().find(request)) {
        show(*known);
        return;
    }

    ticket = ImageCache::instance().load(
        request,
        [this](const DecodedImage& result) {
            // Asked before show(), while ready() still speaks of the old state: a picture that
            // replaces another does not fade, nor does one found in the cache above.
            if (!ready() && !result.image.isNull())
                fadeIn();
            show(result);
        },
        urgent);
    // The old picture stays while the same one is decoded for another size. For a different one it
    // is cleared at once, unless keepPrevious holds it until the new one arrives.
    if (!samePicture && (hasFailed || (ready() && !keepPrevious))) {
        shown = {};
        hasFailed = false;
        redraw();
        emit statusChanged();
    }
}

void Picture::show(const DecodedImage& result) {
    shown = result;
    shownOnPixels = requested.target.onPixels;
    ticket.reset();
    outdated = false;
    hasFailed = !ready();
    textureOutdated = true;
    redraw();
    settle();
    emit statusChanged();
}

void Picture::fadeIn() {
    if (fadeDuration <= 0 || !isVisible())
        return;
    if (!fade) {
        fade = new QVariantAnimation(this);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        connect(fade, &QVariantAnimation::valueChanged, this, &QQuickItem::update);
    }
    // Starting an animation that still runs has no effect, so it is stopped first to begin again
    // from 0.
    fade->stop();
    fade->setDuration(fadeDuration);
    fade->start();
}

void Picture::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size()) {
        // The image at hand is redrawn at the new size right away, while the polish decides
        // whether a better one is needed.
        polish();
        redraw();
        settle();
    }
}

void Picture::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange)
        watch(value.window);
}

void Picture::watch(QQuickWindow* window) {
    settleAfterEachFrame(afterAnimating, window, pixelCopy, this, &Picture::settle);
}

void Picture::settle() {
    const qreal density = window() ? window()->effectiveDevicePixelRatio() : 1;
    // After a resize the layouts differ until a new copy has arrived, and the ordinary image is
    // shown meanwhile.
    const bool now = pixelCopy && ready() && !shown.onPixels.isNull() && smooth() &&
                     shownOnPixels == layout(density) && liesOnWholePixels(*this);
    // Leaving here when nothing changed spares a new texture each time this is called.
    if (now == onPixelsShown)
        return;
    onPixelsShown = now;
    textureOutdated = true;
    update();
}

Placement Picture::placement() const {
    return ready() ? layout().place(shown.originalSize) : Placement();
}

void Picture::redraw() {
    update();
    if (const QRectF area = placement().area; area != paintedRect) {
        paintedRect = area;
        emit paintedRectChanged();
    }
}

QSGNode* Picture::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (paintedRect.isEmpty()) {
        delete old;
        return nullptr;
    }

    auto* node = old ? static_cast<PictureNode*>(old) : new PictureNode;
    // The exchange stands first so that the flag is cleared for a new node too; otherwise the next
    // frame would make the same texture again.
    if (std::exchange(textureOutdated, false) || !old)
        node->setTexture(window()->createTextureFromImage(onPixelsShown ? shown.onPixels : shown.image));

    QRectF crop = placement().crop;
    if (onPixelsShown) {
        // The copy's texels are the pixels under the picture.
        const qreal density = window()->effectiveDevicePixelRatio();
        // `shown.pixels` is in device pixels, the painted rectangle in the item's units. At
        // density 2, pixels (0, 0) 200 by 100 become 100 by 50; a painted rectangle at x 10, 90
        // wide, then takes the crop from 0.1 to 1.
        const QRectF texels(QRectF(shown.pixels).topLeft() / density, QRectF(shown.pixels).size() / density);
        crop = QTransform::fromScale(1 / texels.width(), 1 / texels.height())
                   .mapRect(paintedRect.translated(-texels.topLeft()));
    }
    node->setLook({
        .area = paintedRect,
        .crop = crop,
        .radius = radius,
        .tint = tint,
        .opacity = fade ? fade->currentValue().toReal() : 1,
        .smooth = smooth(),
        .texelForPixel = onPixelsShown,
        .pixelRatio = window()->effectiveDevicePixelRatio(),
    });
    return node;
}

} // namespace lb
