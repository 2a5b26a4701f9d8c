#pragma once

#include "ui/widgets/image_cache.h"

#include <QColor>
#include <QQuickItem>

class QVariantAnimation;

namespace lb {

/// The one image item. It decodes off the UI thread at the size it is shown, so it needs a width or a
/// height. A picture that cannot be read sets `failed` and warns of nothing.
class Picture : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT

    /// A path, a file URL or a web address.
    Q_PROPERTY(QString source MEMBER source NOTIFY contentChanged)
    /// An encoded picture, shown in place of `source`.
    Q_PROPERTY(QByteArray bytes MEMBER bytes NOTIFY contentChanged)
    /// Another value reads the file again.
    Q_PROPERTY(int version MEMBER version NOTIFY contentChanged)

    Q_PROPERTY(FillMode fillMode MEMBER fillMode NOTIFY targetChanged)
    /// In pixels. Done once while decoding, so it costs nothing per frame.
    Q_PROPERTY(qreal blur MEMBER blur NOTIFY targetChanged)

    /// Where the picture sits in spare room, or which part of it is kept: 0 left or top, 1 right or bottom.
    Q_PROPERTY(qreal alignY MEMBER alignY NOTIFY lookChanged)
    /// In pixels.
    Q_PROPERTY(qreal radius MEMBER radius NOTIFY lookChanged)
    /// Draws only the picture's shape, in this colour.
    Q_PROPERTY(QColor tint MEMBER tint RESET resetTint NOTIFY lookChanged)
    /// Milliseconds of fading in. A picture that was already decoded appears at once.
    Q_PROPERTY(int fadeDuration MEMBER fadeDuration NOTIFY lookChanged)
    /// Goes on showing the old picture until the next one is there.
    Q_PROPERTY(bool keepPrevious MEMBER keepPrevious NOTIFY lookChanged)
    /// Also decodes the picture resampled onto the window's pixels as it is drawn at its place, and draws
    /// that texel for pixel while this item lies on whole pixels at that size: the same picture, which a
    /// software renderer fills as a copy of rows, for the memory of a second picture. For items that rest
    /// on whole pixels, as a grid's; anywhere else the picture is drawn as it is.
    Q_PROPERTY(bool pixelCopy MEMBER pixelCopy NOTIFY targetChanged)
    /// Asked for as the item is made and decoded before the others, and the page that shows it waits for it
    /// for a moment before it comes in (`Screen::ready`): for glyphs, without which a page is not whole.
    Q_PROPERTY(bool urgent MEMBER urgent NOTIFY targetChanged)

    Q_PROPERTY(bool ready READ ready NOTIFY statusChanged)
    /// There is nothing to show, and nothing is coming. Also true without a source.
    Q_PROPERTY(bool failed READ failed NOTIFY statusChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY statusChanged)
    /// Width over height of the picture itself; 0 until it is known.
    Q_PROPERTY(qreal aspectRatio READ aspectRatio NOTIFY statusChanged)
    /// The part of this item that the picture covers.
    Q_PROPERTY(QRectF paintedRect MEMBER paintedRect NOTIFY paintedRectChanged)

public:
    enum FillMode { Contain, Cover, Stretch };
    Q_ENUM(FillMode)

    explicit Picture(QQuickItem* parent = nullptr);

    [[nodiscard]] bool ready() const { return !shown.image.isNull(); }
    [[nodiscard]] bool failed() const { return hasFailed; }
    [[nodiscard]] bool loading() const { return !ready() && !failed(); }
    [[nodiscard]] qreal aspectRatio() const;
    void resetTint();
    /// Whether the copy on the window's pixels is what is drawn now.
    [[nodiscard]] bool drawsOnPixels() const { return onPixelsShown; }

signals:
    void contentChanged();
    void targetChanged();
    void lookChanged();
    void statusChanged();
    void paintedRectChanged();

protected:
    void componentComplete() override;
    void updatePolish() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    QSGNode* updatePaintNode(QSGNode* old, UpdatePaintNodeData*) override;

private:
    [[nodiscard]] ImageTarget target() const;
    [[nodiscard]] bool isSharpEnough(const ImageTarget& wanted) const;
    /// In the item's units, or in device pixels.
    [[nodiscard]] PictureLayout layout(qreal scale = 1) const;
    [[nodiscard]] Placement placement() const;
    void watch(QQuickWindow* window);
    /// Draws the copy on the window's pixels from the frame in which this item comes to rest on them, and
    /// the picture itself from the frame in which it leaves them.
    void settle();
    void reload();
    void show(const DecodedImage& result);
    void fadeIn();
    void redraw();

    QString source;
    QByteArray bytes;
    int version = 0;
    FillMode fillMode = Contain;
    qreal blur = 0;
    qreal alignY = 0.5;
    qreal radius = 0;
    QColor tint;
    int fadeDuration = 150;
    bool keepPrevious = false;
    bool pixelCopy = false;
    bool urgent = false;
    QRectF paintedRect;

    ImageRequest requested;
    ImageCache::Ticket ticket;
    DecodedImage shown;
    /// Whether `shown` belongs to an earlier source.
    bool outdated = true;
    bool hasFailed = false;
    bool textureOutdated = false;
    /// The layout that `shown.onPixels` was made for.
    PictureLayout shownOnPixels;
    bool onPixelsShown = false;
    QMetaObject::Connection afterAnimating;
    QVariantAnimation* fade = nullptr;
};

} // namespace lb
