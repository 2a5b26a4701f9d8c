#pragma once

#include <QString>

#include <cmath>

namespace lb {

/// The whole per cent that a fraction has reached, 0.456 being 45. A fraction built by division, such as
/// 0.29, lies a hair below its value, and must not show as one per cent less.
[[nodiscard]] inline int wholePercent(double fraction) {
    return static_cast<int>(std::floor(fraction * 100 + 1e-6));
}

/// "45%".
[[nodiscard]] inline QString percentText(double fraction) {
    return QString::number(wholePercent(fraction)) + '%';
}

} // namespace lb
