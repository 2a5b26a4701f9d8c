#include "ui/widgets/kept_layer.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "ui/widgets/drawing_turn.h"
#include "ui/widgets/layer_picture_file.h"
#include "ui/widgets/opengl_steps.h"

#include <QPointer>
#include <QQuickWindow>
#include <QSGImageNode>
#include <QSGTextureProvider>
#include <QStandardPaths>
#include <QThreadPool>

#include <atomic>
#include <map>
#include <mutex>

namespace lb {

/// A layer's picture to be read back once it has been drawn. The thread that draws takes it after a frame.
struct KeptLayer::Capture {
    explicit Capture(QString key) : key(std::move(key)) {}

    std::mutex mutex;
    const QString key;
    QPointer<QSGTextureProvider> layer;
    bool done = false;
};

namespace {

QString folder() {
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/layers";
}

/// The pictures of this run, by key: read from their files once, or made here. Empty for a key that has
/// none to show.
struct Known {
    std::mutex mutex;
    std::map<QString, std::shared_ptr<const LayerPicture>> pictures;
};

Known& known() {
    static Known process;
    return process;
}

std::shared_ptr<const LayerPicture> knownPicture(const QString& key) {
    Known& all = known();
    const std::scoped_lock lock(all.mutex);
    if (const auto found = all.pictures.find(key); found != all.pictures.end())
        return found->second;
    // A few kilobytes: read where it is needed, before the frame that shows it.
    std::shared_ptr<const LayerPicture> read;
    if (std::optional<LayerPicture> stored = readLayerPicture(layerPicturePath(folder(), key), key))
        read = std::make_shared<const LayerPicture>(std::move(*stored));
    all.pictures[key] = read;
    return read;
}

void remember(const QString& key, std::shared_ptr<const LayerPicture> picture) {
    Known& all = known();
    const std::scoped_lock lock(all.mutex);
    all.pictures[key] = std::move(picture);
}

/// Whether a layer has been drawn and read back in this process, which made the copies' vertex program.
std::atomic<bool> layerDrawnHere = false;

/// Once in the process, after the first frame that shows a kept picture, on the thread that draws: without
/// the layer's resolve, the copies' vertex program that it made would be made by the first picture with
/// smaller levels, in a frame of the scan that the spinner waits for. Not needed where a layer was drawn.
/// Not in the first frame, which is then on the display first, and in a drawing turn of its own, since its
/// frame is long: a scene that the UI thread hands over meanwhile waits for it.
void makeCopyProgramOnce(QQuickWindow& window) {
    static std::once_flag once;
    std::call_once(once, [&window] {
        QMetaObject::invokeMethod(&window, [window = &window] {
            auto* turn = new DrawingTurn(window);
            QObject::connect(turn, &DrawingTurn::granted, window, [window, turn] {
                turn->deleteLater();
                auto connection = std::make_shared<QMetaObject::Connection>();
                *connection = QObject::connect(
                    window, &QQuickWindow::beforeFrameBegin, window,
                    [connection] {
                        QObject::disconnect(*connection);
                        makeCopyProgram();
                    },
                    Qt::DirectConnection);
                // A hand-over, so that the long frame told of by the turn is this one, not a later one.
                window->update();
            });
            turn->request();
        });
    });
}

/// On the thread that draws, after a frame: reads the layer back once it has been drawn, keeps it for
/// this run and stores it for the next.
void takePicture(KeptLayer::Capture& capture, QQuickWindow& window) {
    const std::scoped_lock lock(capture.mutex);
    if (capture.done || !capture.layer)
        return;
    QSGTexture* texture = capture.layer->texture();
    if (!texture || texture->textureSize().isEmpty())
        return;
    capture.done = true;
    layerDrawnHere = true;
    const QRectF within = texture->normalizedTextureSubRect();
    // Only a layer drawn whole and upright, or upside down, is kept.
    if (within.width() != 1 || std::abs(within.height()) != 1)
        return;
    window.beginExternalCommands();
    LayerPicture made{
        .texels = readTexels(*texture), .driver = currentDriver(), .upsideDown = within.height() < 0};
    window.endExternalCommands();
    if (made.texels.isNull() || made.driver.isEmpty())
        return;
    auto picture = std::make_shared<const LayerPicture>(std::move(made));
    remember(capture.key, picture);
    QThreadPool::globalInstance()->start([key = capture.key, picture] {
        try {
            writeLayerPicture(layerPicturePath(folder(), key), key, *picture);
        } catch (const Error& error) {
            // Nothing is wrong for the player: the layer is drawn again in the next run, as it was before
            // pictures were kept. A cache folder that cannot be written is the machine's choice.
            LoggerService::i("A layer's picture is not kept: " + errorText(error));
        }
    });
}

} // namespace

KeptLayer::KeptLayer(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
    connect(this, &KeptLayer::layeredChanged, this, &KeptLayer::refresh);
    connect(this, &KeptLayer::lookChanged, this, &KeptLayer::refresh);
}

KeptLayer::~KeptLayer() {
    disconnect(afterRendering);
}

void KeptLayer::forgetKnown() {
    Known& all = known();
    const std::scoped_lock lock(all.mutex);
    all.pictures.clear();
}

QString KeptLayer::picturePath() const {
    return layerPicturePath(folder(), key);
}

bool KeptLayer::hasPictureIn(QQuickItem* place) const {
    if (!place || !place->window() || size().isEmpty())
        return false;
    return knownPicture(layerPictureKey(size(), place->window()->effectiveDevicePixelRatio(), look)) !=
           nullptr;
}

void KeptLayer::componentComplete() {
    QQuickItem::componentComplete();
    refresh();
}

void KeptLayer::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        refresh();
}

void KeptLayer::itemChange(ItemChange change, const ItemChangeData& value) {
    QQuickItem::itemChange(change, value);
    if (change == ItemSceneChange || change == ItemVisibleHasChanged ||
        change == ItemDevicePixelRatioHasChanged)
        refresh();
}

void KeptLayer::refresh() {
    // A hidden item's layer is not drawn, and its picture is not needed yet.
    if (!isComponentComplete() || !window() || !isVisible() || !layered || size().isEmpty())
        return;
    const QString next = layerPictureKey(size(), window()->effectiveDevicePixelRatio(), look);
    if (next == key)
        return;
    key = next;
    const bool wasShown = isShown();
    picture = knownPicture(key);
    newCapture(picture ? nullptr : std::make_shared<Capture>(key));
    update();
    if (isShown() != wasShown)
        emit shownChanged();
}

void KeptLayer::fallBack() {
    if (!picture)
        return;
    remember(key, nullptr);
    picture.reset();
    newCapture(std::make_shared<Capture>(key));
    update();
    emit shownChanged();
}

void KeptLayer::newCapture(std::shared_ptr<Capture> next) {
    capture = std::move(next);
    // A look changed after this frame's items were polished reaches the layered item's nodes only in the
    // next frame's: until then its layer still holds the look before, which is not to be kept for this one.
    capturePolished = false;
    if (capture)
        polish();
}

void KeptLayer::updatePolish() {
    QQuickItem::updatePolish();
    if (capture && !std::exchange(capturePolished, true))
        update();
}

void KeptLayer::captureOn(QQuickWindow* window) {
    if (afterRendering)
        disconnect(afterRendering);
    afterRendering = connect(
        window, &QQuickWindow::afterRendering, this,
        [taken = capture, window] { takePicture(*taken, *window); }, Qt::DirectConnection);
}

QSGNode* KeptLayer::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!picture) {
        delete old;
        drawn.reset();
        if (capture && capturePolished && layered && layered->isTextureProvider()) {
            const std::scoped_lock lock(capture->mutex);
            if (!capture->done && !capture->layer) {
                capture->layer = layered->textureProvider();
                captureOn(window());
            }
        }
        return nullptr;
    }

    auto* node = static_cast<QSGImageNode*>(old);
    if (node && drawn != picture) {
        delete node;
        node = nullptr;
    }
    if (!node) {
        if (picture->driver != currentDriver()) {
            // Made by another driver, which may round its samples otherwise: the layer draws again from the
            // next frame on. This frame shows the picture still, as the layered item is hidden in it.
            QMetaObject::invokeMethod(this, &KeptLayer::fallBack, Qt::QueuedConnection);
        }
        if (!layerDrawnHere)
            makeCopyProgramOnce(*window());
        node = window()->createImageNode();
        node->setTexture(window()->createTextureFromImage(picture->texels));
        node->setOwnsTexture(true);
        node->setFiltering(QSGTexture::Linear);
        node->setSourceRect(QRectF(QPointF(), picture->texels.size()));
        node->setTextureCoordinatesTransform(picture->upsideDown ? QSGImageNode::MirrorVertically
                                                                 : QSGImageNode::NoTransform);
        drawn = picture;
    }
    node->setRect(boundingRect());
    return node;
}

} // namespace lb
