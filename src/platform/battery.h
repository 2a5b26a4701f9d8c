#pragma once

#include "base/app_wide.h"
#include "platform/battery_level.h"

#include <QString>

namespace lb {

class Battery : public AppWide<Battery> {
public:
    /// `supplies` is where Linux lists the power supplies.
    explicit Battery(QString supplies = "/sys/class/power_supply") : supplies(std::move(supplies)) {}

    /// The charge in percent; none on a machine without a battery.
    [[nodiscard]] std::optional<int> level() const { return readBatteryLevel(supplies.toStdU16String()); }

private:
    QString supplies;
};

} // namespace lb
