#pragma once

#include "base/clock.h"

#include <QImage>

namespace lb {

/// The frames of a GIF, decoded small, and when each is shown.
struct GifAnimation {
    static constexpr int kWidth = 250;

    struct Moment {
        qsizetype frame = 0;
        Milliseconds untilNext{};
    };

    /// Safe on a worker. A missing file has no frames; one that cannot be read throws `Error`. An animation
    /// too long to keep in memory is cut short.
    [[nodiscard]] static GifAnimation load(const QString& path);

    /// Where the loop stands after playing for that long. Needs at least one frame.
    [[nodiscard]] Moment at(Milliseconds played) const;

    QList<QImage> frames;
    /// When each frame ends, from the start of the loop.
    QList<Milliseconds> ends;
};

} // namespace lb
