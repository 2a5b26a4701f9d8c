#pragma once

#include <QStringList>

#include <algorithm>

namespace lb {

/// The keys of the known storage plans, smallest first.
[[nodiscard]] inline QStringList planOrder() {
    return {"free", "micro", "mini", "mega", "ultra"};
}

/// The plan's place in `planOrder`, whatever its letter case; 0 for a plan that is not known.
[[nodiscard]] inline int planLevel(const QString& plan) {
    return std::max(0, static_cast<int>(planOrder().indexOf(plan.toLower())));
}

} // namespace lb
