/*
 * Decodes a GIF on a worker and paints the frame that is due. Each load first empties the item,
 * then play() sets its size and starting time, and showDueFrame() picks a frame by the clock and
 * sets the timer for the next.
 */
#include "ui/widgets/gif_frames.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"

#include <QQuickWindow>
#include <QSGImageNode>

namespace lb {

GifFrames::GifFrames(QQuickItem* parent) : QQuickItem(parent) {
    setFlag(ItemHasContents);
}

void GifFrames::componentComplete() {
    QQuickItem::componentComplete();
    // Connected only now, so that the properties set at creation cause one load, not several.
    connect(this, &GifFrames::sourceChanged, this, [this] { load(); });
    connect(this, &GifFrames::runningChanged, this, &GifFrames::showDueFrame);
    load();
}

QCoro::Task<> GifFrames::load() {
    const QPointer alive(this);
    const int thisLoad = ++loads;
    play({});
    try {
        const auto decode = std::bind_front(GifAnimation::load, path);
        GifAnimation loaded = co_await onWorker(decode);
        // The item may have been destroyed during the wait, so `alive` is tested before any
        // member.
        if (alive && thisLoad == loads)
            play(std::move(loaded));
    } catch (const std::exception& error) {
        LoggerService::d("Error loading GIF: " + errorText(error));
    }
}

void GifFrames::play(GifAnimation loaded) {
    animation = std::move(loaded);
    startedAt = Clock::now();
    frame = 0;
    const QSize frameSize = animation.frames.value(0).size();
    setImplicitSize(frameSize.width(), frameSize.height());
    update();
    showDueFrame();
    emit readyChanged();
}

void GifFrames::showDueFrame() {
    nextFrame.stop();
    if (!running || animation.frames.size() < 2)
        return;
    // Taken from the elapsed time, so a late wake-up skips frames instead of slowing the loop.
    const GifAnimation::Moment now = animation.at(Clock::now() - startedAt);
    if (std::exchange(frame, now.frame) != now.frame)
        update();
    nextFrame.once(now.untilNext, [this] { showDueFrame(); });
}

QSGNode* GifFrames::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) {
    if (!isReady()) {
        delete old;
        return nullptr;
    }
    QSGImageNode* node = old ? static_cast<QSGImageNode*>(old) : window()->createImageNode();
    // Makes the node delete the previous texture when the next one replaces it.
    node->setOwnsTexture(true);
    node->setTexture(window()->createTextureFromImage(animation.frames.at(frame)));
    node->setRect(boundingRect());
    return node;
}

} // namespace lb
