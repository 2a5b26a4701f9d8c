#include "ui/screens/root/drawing_turn.h"

#include "library/sqlite_config_provider.h"

namespace lb {
namespace {

/// A start-up scan that is still to begin counts: it begins a moment after the first frame.
bool scanIsUnderWay() {
    if (!SqliteConfigProvider::exists())
        return false;
    const auto& library = SqliteConfigProvider::instance();
    return library.isScanning() || library.pendingStartupScan();
}

} // namespace

void DrawingTurn::request() {
    if (waiting)
        return;
    waiting = true;
    if (!scanIsUnderWay())
        return grant();

    const auto& library = SqliteConfigProvider::instance();
    // Queued, so that what the turn sets off runs from the event loop, not inside the scan's step.
    pauses =
        connect(&library, &SqliteConfigProvider::pauseBegan, this, &DrawingTurn::grant, Qt::QueuedConnection);
    changes = connect(&library, &ChangeNotifier::changed, this, [this] {
        if (!scanIsUnderWay())
            grant();
    });
}

void DrawingTurn::grant() {
    if (!std::exchange(waiting, false))
        return;
    disconnect(pauses);
    disconnect(changes);
    emit granted();
}

} // namespace lb
