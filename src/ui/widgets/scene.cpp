/*
 * Answers from the window manager, the item tree and the last pointer position, the one thing kept
 * between calls.
 */
#include "ui/widgets/scene.h"

#include "platform/window_manager.h"

namespace lb {

Scene::Scene() {
    if (WindowManager::exists())
        connect(&WindowManager::instance(), &WindowManager::lifecycleChanged, this,
                &Scene::windowShownChanged);
}

bool Scene::isWindowShown() const {
    return !WindowManager::exists() ||
           WindowManager::instance().lifecycleState() != AppLifecycleState::hidden;
}

QQuickItem* Scene::pageBelow(QQuickItem* item) const {
    QQuickItem* route = item;
    // A false `isPage` marks a route too: it ends this climb but is passed over in the search
    // below.
    while (route && !route->property("isPage").isValid())
        route = route->parentItem();
    if (!route || !route->parentItem())
        return nullptr;

    const QList<QQuickItem*> routes = route->parentItem()->childItems();
    for (qsizetype index = routes.indexOf(route) - 1; index >= 0; --index)
        if (routes[index]->property("isPage").toBool())
            return routes[index];
    return nullptr;
}

bool Scene::pointerMoved(QPointF windowPosition) {
    // The first call returns false. Each call stores its position, so steps of 0.3 pixels never
    // add up to a move.
    const std::optional<QPointF> before = std::exchange(pointer, windowPosition);
    return before && (*before - windowPosition).manhattanLength() >= 0.5;
}

} // namespace lb
