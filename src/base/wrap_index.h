#pragma once

#include <QtGlobal>

namespace lb {

/// The place that `index` comes to in a ring of `count`: -1 is the last, `count` the first. 0 in an empty
/// ring.
[[nodiscard]] constexpr int wrapIndex(qsizetype index, qsizetype count) {
    return count > 0 ? static_cast<int>((index % count + count) % count) : 0;
}

} // namespace lb
