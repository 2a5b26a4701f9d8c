/*
 * Looks the window's width up in a table of least widths, afresh at each call, and reads both
 * column counts from the row found.
 */
#include "ui/widgets/responsive.h"

#include <array>

namespace lb {
namespace {

struct Layout {
    qreal leastWidth;
    int themeColumns;
    int appColumns;
};

/// In the order of `Responsive::ScreenClass`.
constexpr std::array<Layout, 5> kLayouts{{{0, 4, 5}, {560, 4, 6}, {690, 4, 8}, {840, 5, 10}, {1280, 6, 10}}};

} // namespace

Responsive::ScreenClass Responsive::screenClass() {
    int index = HandheldXLarge;
    // Tried from the widest down, so the rows must ascend: 700 fails 1280 and 840 and stops at
    // 690, `HandheldMedium`. The first row takes whatever is left, untested.
    while (index > HandheldXS && Theme::instance().windowWidth() < kLayouts[index].leastWidth)
        --index;
    return static_cast<ScreenClass>(index);
}

int Responsive::getThemesCrossAxisCount() {
    return kLayouts[screenClass()].themeColumns;
}

int Responsive::getAndroidAppsCrossAxisCount() {
    return kLayouts[screenClass()].appColumns;
}

} // namespace lb
