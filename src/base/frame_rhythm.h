#pragma once

#include <QDeadlineTimer>

#include <chrono>

namespace lb::FrameRhythm {

/// Told by the thread that draws, after each frame, when it will take the next one (which may be still to
/// come), and how far apart frames are. Safe from any thread.
void noteFrameReady(std::chrono::steady_clock::time_point ready, std::chrono::nanoseconds interval);

/// Until shortly before the UI thread must hand the next frame over. Long work on the UI thread, done
/// piece by piece, checks it between pieces, so that it fills the time between two frames and makes
/// none of them late. Without a window it gives `fallback`.
[[nodiscard]] QDeadlineTimer untilNextFrame(std::chrono::milliseconds fallback);

/// Told on the UI thread that the next scene it hands over holds the thread that draws for long, as a drawing
/// turn's does while the software renderer compiles its programs. The frame before it has kept the interval
/// already; waiting the interval out before this one only adds to the time in which nothing moves.
void noteLongFrameAhead();

/// Whether a long frame was told of since the last call. Asked on the UI thread as it hands a scene over.
[[nodiscard]] bool takeLongFrameAhead();

} // namespace lb::FrameRhythm
