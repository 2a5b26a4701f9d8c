/*
 * Keeps the layers sorted by depth and gives the input to the last one by running its actions. A
 * push or pop that changes the top deactivates the old top before it activates the new one.
 * Actions may push or pop layers themselves, so the stack is looked at afresh after they run.
 */
#include "input/gamepad_navigation_manager.h"

#include "base/error.h"
#include "base/logger_service.h"

namespace lb::GamepadNavigationManager {
namespace {

struct Entry : NavLayer {
    LayerId id;
};

// Sorted by depth, so the back is the top.
std::vector<Entry> stack;
// Ids start at 1, so a default `LayerId`, which is 0, matches no layer.
int pushCount = 0;
// True only while the stack has a layer, which `activeLayerName` relies on.
bool isTopActive = false;

/// Takes a copy of the action, which may change the stack.
void run(std::function<void()> action, const QString& failure) {
    try {
        if (action)
            action();
    } catch (const std::exception& error) {
        LoggerService::e(failure + ": " + errorText(error));
    }
}

void activateTop(const QString& failure) {
    // Set before the action runs, so that a change made by a nested push or pop is not overwritten
    // afterwards.
    isTopActive = true;
    run(stack.back().onActivate, failure);
}

void deactivate(const NavLayer& layer, const QString& failure) {
    isTopActive = false;
    run(layer.onDeactivate, failure);
}

} // namespace

LayerId pushLayer(NavLayer layer) {
    LoggerService::i("[GamepadNavigationManager] Pushing layer: " + layer.name);
    // An equal depth goes on top, in step with `upper_bound` below: on depths 0, 1, 1 a new 1
    // becomes the top, while a new 0 lands second and disturbs nothing.
    if (!stack.empty() && layer.depth >= stack.back().depth) {
        LoggerService::d("[GamepadNavigationManager] Deactivating previous layer: " + stack.back().name);
        deactivate(stack.back(), "Error deactivating layer " + stack.back().name);
    }

    const LayerId id{++pushCount};
    // Looked up only now, because the deactivation may have changed the stack.
    const auto place = std::ranges::upper_bound(stack, layer.depth, {}, &Entry::depth);
    stack.insert(place, Entry{std::move(layer), id});
    if (isOnTop(id))
        activateTop("Error activating layer " + stack.back().name);
    return id;
}

void popLayer(LayerId id) {
    const auto found = std::ranges::find(stack, id, &Entry::id);
    // An id that was already popped is ignored.
    if (found == stack.end())
        return;

    LoggerService::i("[GamepadNavigationManager] Popping layer: " + found->name);
    const bool wasOnTop = isOnTop(id);
    // Taken out before its action runs, so that the action sees the stack without this layer.
    const Entry layer = std::move(*found);
    stack.erase(found);
    if (!wasOnTop)
        return;

    deactivate(layer, "Error deactivating layer " + layer.name + " during pop");
    if (!stack.empty()) {
        LoggerService::i("[GamepadNavigationManager] Reactivating previous layer: " + stack.back().name);
        activateTop("Error reactivating layer " + stack.back().name);
    }
}

void deactivateAll() {
    if (stack.empty())
        return;
    LoggerService::i("[GamepadNavigationManager] Deactivating all layers");
    deactivate(stack.back(), "Error deactivating top layer");
}

void reactivate() {
    if (stack.empty())
        return;
    LoggerService::i("[GamepadNavigationManager] Reactivating top layer: " + stack.back().name);
    // Runs `onActivate` even when the top already holds the input, so that action must bear a
    // repeated call.
    activateTop("Error reactivating top layer");
}

bool isOnTop(LayerId id) {
    return !stack.empty() && stack.back().id == id;
}

QStringList layerNames() {
    QStringList names;
    for (const Entry& layer : stack)
        names.append(layer.name);
    return names;
}

QString activeLayerName() {
    return isTopActive ? stack.back().name : QString();
}

} // namespace lb::GamepadNavigationManager
