#pragma once

#include "ui/themes/theme.h"

namespace lb {

/// The screen classes, by the window's unscaled width, and the column counts that follow from them.
class Responsive : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(ScreenClass screenClass READ screenClass NOTIFY changed)
    Q_PROPERTY(int themesCrossAxisCount READ getThemesCrossAxisCount NOTIFY changed)
    Q_PROPERTY(int androidAppsCrossAxisCount READ getAndroidAppsCrossAxisCount NOTIFY changed)

public:
    enum ScreenClass { HandheldXS, HandheldSmall, HandheldMedium, HandheldLarge, HandheldXLarge };
    Q_ENUM(ScreenClass)

    Responsive() { connect(&Theme::instance(), &Theme::unitsChanged, this, &Responsive::changed); }

    [[nodiscard]] static ScreenClass screenClass();
    [[nodiscard]] static int getThemesCrossAxisCount();
    [[nodiscard]] static int getAndroidAppsCrossAxisCount();

signals:
    void changed();
};

} // namespace lb
