#pragma once

#include "ui/screens/systems/my_systems.h"

namespace lb {

/// The browser's cards in a row, above a strip of their names. Pulling them down scans the ROM folders.
class MySystemsCarousel : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::MySystems* browser MEMBER browser CONSTANT)
    /// In pixels.
    Q_PROPERTY(qreal pullOffset MEMBER pullOffset NOTIFY pullChanged)
    /// From 0 to 1, at which letting go scans.
    Q_PROPERTY(qreal pullProgress READ pullProgress NOTIFY pullChanged)

public:
    explicit MySystemsCarousel(MySystems* browser) : Screen("MySystemsCarouselView"), browser(browser) {}

    [[nodiscard]] qreal pullProgress() const { return pullOffset / kPullDistance; }

    /// The pointer has chosen a card, by a tap or a drag.
    Q_INVOKABLE void pointAt(int index);

    /// Only movement downwards counts.
    Q_INVOKABLE void pull(qreal movement);
    Q_INVOKABLE void releasePull();
    Q_INVOKABLE void cancelPull();

signals:
    void pullChanged();

private:
    static constexpr qreal kPullDistance = 75;

    void onShow() override;
    void openSettings();
    void updateBackground();

    MySystems* browser;
    qreal pullOffset = 0;
};

} // namespace lb
