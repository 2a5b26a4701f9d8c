#pragma once

#include "base/app_wide.h"

#include <QObject>

namespace lb {

/// How the desktop wants things to look.
class ScreenInfo : public QObject, public AppWide<ScreenInfo> {
    Q_OBJECT

public:
    ScreenInfo();
    ~ScreenInfo() override;

    /// Whether the desktop is in dark mode.
    [[nodiscard]] bool isDark() const { return dark; }

    /// How much larger than usual the user wants text.
    [[nodiscard]] qreal textScale() const;

signals:
    void brightnessChanged();

private slots:
    void readBrightness();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;

    bool dark = false;
};

} // namespace lb
