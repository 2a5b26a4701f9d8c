#pragma once

#include <QStringList>

namespace lb {

/// The values of the setting `gameGridColumns`, smallest cards first.
inline const QStringList kCardSizes{"S", "M", "L", "XL"};
inline constexpr int kDefaultCardSize = 1;

/// The values of the setting `gameCarouselCardStyle`.
inline const QString kFanartCards = QStringLiteral("fanart");
inline const QString kBoxCards = QStringLiteral("box");

[[nodiscard]] inline int columnsForCardSize(const QString& size) {
    constexpr int kMostColumns = 7;
    const auto position = static_cast<int>(kCardSizes.indexOf(size));
    return kMostColumns - (position < 0 ? kDefaultCardSize : position);
}

} // namespace lb
