/*
 * Offers the shown game's texts and the state of its preview video to the view. The texts and the
 * account flag are announced by gameChanged, the delay and the sound by playbackChanged. Only the
 * timer and the account flag are kept here; the rest is read from the card, its list page or the
 * settings.
 */
#pragma once

#include "base/clock.h"
#include "ui/screens/game_details/details_tab.h"
#include "ui/screens/game_list/game_preview.h"

#include <QCoroTask>

namespace lb {

/// The card's game-info tab: the description beside the screenshot, which gives way to the preview video.
class GameDetailsGameInfoTab : public lb::DetailsTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString description READ description NOTIFY gameChanged)
    Q_PROPERTY(QString developer READ developer NOTIFY gameChanged)
    Q_PROPERTY(QString players READ players NOTIFY gameChanged)
    Q_PROPERTY(QString year READ year NOTIFY gameChanged)
    Q_PROPERTY(bool hasScraperAccount MEMBER hasScraperAccount NOTIFY gameChanged)
    Q_PROPERTY(lb::GamePreview* preview READ preview CONSTANT)
    Q_PROPERTY(bool isVideoDelayActive READ isVideoDelayActive NOTIFY playbackChanged)
    Q_PROPERTY(bool videoSound READ videoSound NOTIFY playbackChanged)

public:
    /// How long the tab shows the screenshot after it has been opened.
    static constexpr Milliseconds kVideoDelay = 3s;

    explicit GameDetailsGameInfoTab(GameDetailsCardList& card)
        : DetailsTab("GameDetailsGameInfoView", card) {}

    void pressStart() override { toggleVideoMute(); }
    Q_INVOKABLE void toggleVideoMute();

signals:
    void gameChanged();
    void playbackChanged();

private:
    void onShow() override;
    // Keeps the delay from ending, and touching the preview, after the tab has been left.
    void onLeave() override { videoDelay.stop(); }
    // Can be called at any time and in any order, since it does nothing unless the tab is shown.
    void applyPlayback();
    QCoro::Task<> checkScraperAccount();

    [[nodiscard]] QString description() const;
    [[nodiscard]] QString developer() const;
    [[nodiscard]] QString players() const;
    [[nodiscard]] QString year() const;
    // Belongs to the list page, so pausing or muting it here acts on the page's one preview.
    [[nodiscard]] GamePreview* preview() const;
    [[nodiscard]] bool isVideoDelayActive() const { return videoDelay.isActive(); }
    [[nodiscard]] static bool videoSound();

    Timer videoDelay;
    // Stays false until the lookup has answered.
    bool hasScraperAccount = false;
};

} // namespace lb
