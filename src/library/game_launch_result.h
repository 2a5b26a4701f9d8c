#pragma once

#include <QString>

namespace lb {

struct GameLaunchResult {
    /// An emulator was started.
    bool success = false;
    /// The translated reason of a failure.
    QString title;
    /// Its technical detail: a path, an English sentence or the text of an error.
    QString message;

    /// Nothing was started because the screen that asked has gone, so there is nothing to report.
    [[nodiscard]] bool isAbandoned() const { return !success && title.isEmpty(); }
};

} // namespace lb
