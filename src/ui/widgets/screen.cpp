#include "ui/widgets/screen.h"

#include "input/input_layer.h"
#include "ui/widgets/image_cache.h"
#include "ui/widgets/navigator.h"

#include <QEvent>

namespace lb {

Screen::Screen(QString viewName) : view(std::move(viewName)) {}

Screen::~Screen() = default;

bool Screen::holdsInput() const {
    return input && input->isActive();
}

void Screen::close(bool accepted) {
    if (isShown())
        Navigator::instance().close(this, accepted);
}

void Screen::takeInput(const QString& layerName, NavigationCallbacks callbacks,
                       std::function<void()> onActivated) {
    releaseInput();
    if (isShown())
        input = std::make_unique<InputLayer>(layerName, depth, std::move(callbacks), std::move(onActivated));
}

bool Screen::isReady() const {
    return !preparing && !(awaitingPictures && ImageCache::instance().decodingUrgent());
}

void Screen::setPreparing(bool on) {
    if (std::exchange(preparing, on) != on)
        emit preparingChanged();
    updateReady();
}

void Screen::awaitPictures() {
    if (!ImageCache::exists())
        return;
    awaitingPictures = true;
    if (!pictureArrivals)
        pictureArrivals =
            connect(&ImageCache::instance(), &ImageCache::urgentChanged, this, &Screen::updateReady);
    pictureWait.once(kMostPreparing, [this] { stopAwaitingPictures(); });
    updateReady();
}

void Screen::stopAwaitingPictures() {
    awaitingPictures = false;
    disconnect(pictureArrivals);
    pictureWait.stop();
    updateReady();
}

void Screen::updateReady() {
    const bool now = isReady();
    if (std::exchange(toldReady, now) == now)
        return;
    // Its route comes in now: pictures asked for later are not waited for.
    if (now)
        stopAwaitingPictures();
    emit readyChanged();
}

void Screen::releaseInput() {
    input.reset();
}

void Screen::show(QObject* owner, int routeDepth) {
    setParent(owner);
    depth = routeDepth;
    stage = Stage::shown;
    onShow();
}

void Screen::leave() {
    if (!isShown())
        return;
    stage = Stage::left;

    // Bottom layer first, so that none of this screen's layers is handed the input on the way out.
    releaseInput();
    for (Screen* child : findChildren<Screen*>(Qt::FindDirectChildrenOnly))
        child->leave();
    onLeave();
}

bool Screen::event(QEvent* event) {
    // Views go first, while everything that their bindings read is still whole.
    if (event->type() == QEvent::DeferredDelete)
        emit aboutToBeDeleted();
    return QObject::event(event);
}

} // namespace lb
