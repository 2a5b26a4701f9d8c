#pragma once

#include "base/app_wide.h"

namespace lb {

/// Switches the computer off.
class PowerControl : public AppWide<PowerControl> {
public:
    virtual ~PowerControl() = default;

    /// Runs the operating system's command and waits for it. Throws `Error` when it cannot be started.
    virtual void powerOff();
};

} // namespace lb
