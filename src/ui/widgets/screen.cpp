#include "ui/widgets/screen.h"

#include "input/input_layer.h"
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

void Screen::setPreparing(bool on) {
    if (std::exchange(preparing, on) != on)
        emit preparingChanged();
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
