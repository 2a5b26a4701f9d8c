#include "ui/widgets/drawing_turn.h"

#include "base/frame_rhythm.h"
#include "library/sqlite_config_provider.h"

#include <deque>

namespace lb {
namespace {

/// A start-up scan that is still to begin counts: it begins a moment after the first frame.
bool scanIsUnderWay() {
    if (!SqliteConfigProvider::exists())
        return false;
    const auto& library = SqliteConfigProvider::instance();
    return library.isScanning() || library.pendingStartupScan();
}

/// The turns that wait for a pause, first asked first.
struct Queue {
    std::deque<DrawingTurn*> turns;
    QMetaObject::Connection pauses;
};

Queue& queue() {
    static Queue waiting;
    return waiting;
}

void leaveQueue(DrawingTurn* turn) {
    Queue& waiting = queue();
    std::erase(waiting.turns, turn);
    if (waiting.turns.empty())
        QObject::disconnect(waiting.pauses);
}

} // namespace

DrawingTurn::DrawingTurn(QObject* parent) : QObject(parent) {}

DrawingTurn::~DrawingTurn() {
    leaveQueue(this);
}

void DrawingTurn::request() {
    if (waiting)
        return;
    waiting = true;
    if (!scanIsUnderWay())
        return grant();

    const auto& library = SqliteConfigProvider::instance();
    Queue& queued = queue();
    queued.turns.push_back(this);
    if (!queued.pauses)
        // Queued, so that what the turn sets off runs from the event loop, not inside the scan's step.
        queued.pauses = QObject::connect(
            &library, &SqliteConfigProvider::pauseBegan, &library,
            [] {
                if (!queue().turns.empty())
                    queue().turns.front()->grant();
            },
            Qt::QueuedConnection);
    changes = connect(&library, &ChangeNotifier::changed, this, [this] {
        if (!scanIsUnderWay())
            grant();
    });
}

void DrawingTurn::grant() {
    if (!std::exchange(waiting, false))
        return;
    leaveQueue(this);
    disconnect(changes);
    FrameRhythm::noteLongFrameAhead();
    emit granted();
}

} // namespace lb
