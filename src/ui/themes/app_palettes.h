#pragma once

#include <QRgb>
#include <QString>

#include <span>

namespace lb {

/// One look of the application. The id is what the settings store.
struct Palette {
    const char* id;
    const char* displayName;
    bool dark;
    QRgb primary;
    QRgb onPrimary;
    QRgb secondary;
    QRgb onSecondary;
    QRgb error;
    QRgb onError;
    QRgb tertiary;
    QRgb onTertiary;
    QRgb surface;
    QRgb onSurface;
    QRgb outline;
    QRgb shadow;
    QRgb background;
    QRgb onBackground;
    QRgb card;
    QRgb page;
    QRgb batteryLow;
    QRgb batteryMedium;
    QRgb batteryFull;
    QRgb batteryPower;
};

namespace AppPalettes {

/// In the order they are offered.
[[nodiscard]] std::span<const Palette> all();

/// Null for anything but an exact id, "system" included.
[[nodiscard]] const Palette* find(const QString& id);

/// Like `find`, with "lbdark" in place of null.
[[nodiscard]] const Palette& getPaletteDataByName(const QString& id);

} // namespace AppPalettes
} // namespace lb
