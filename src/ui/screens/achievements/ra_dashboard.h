#pragma once

#include "ui/screens/achievements/ra_entry.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"
#include "ui/widgets/sign_in_lifetime.h"

#include <QCoroTask>

namespace lb {

/// What the dashboard shows besides its two lists.
struct RAOverview {
    Q_GADGET
    QML_ANONYMOUS
    Q_PROPERTY(bool connected MEMBER connected CONSTANT)
    Q_PROPERTY(bool busy MEMBER busy CONSTANT)
    Q_PROPERTY(lb::RAEntry player MEMBER player CONSTANT)
    Q_PROPERTY(int points MEMBER points CONSTANT)
    Q_PROPERTY(int contributions MEMBER contributions CONSTANT)
    Q_PROPERTY(int awardCount MEMBER awardCount CONSTANT)
    Q_PROPERTY(bool hasWeekly MEMBER hasWeekly CONSTANT)
    Q_PROPERTY(lb::RAEntry weekly MEMBER weekly CONSTANT)
    Q_PROPERTY(int weeklyUnlocks MEMBER weeklyUnlocks CONSTANT)
    Q_PROPERTY(int weeklyPlayers MEMBER weeklyPlayers CONSTANT)
    Q_PROPERTY(QString weeklyNotice MEMBER weeklyNotice CONSTANT)
    Q_PROPERTY(QString gamesNotice MEMBER gamesNotice CONSTANT)
    Q_PROPERTY(QString awardsNotice MEMBER awardsNotice CONSTANT)

public:
    bool connected = false;
    bool busy = false;
    RAEntry player;
    int points = 0;
    int contributions = 0;
    int awardCount = 0;
    /// False in a week that has no achievement, which leaves out its section.
    bool hasWeekly = true;
    RAEntry weekly;
    int weeklyUnlocks = 0;
    int weeklyPlayers = 0;
    /// Each says why its section has nothing to show, and is empty otherwise.
    QString weeklyNotice;
    QString gamesNotice;
    QString awardsNotice;
};

/// The account's profile, recent games and awards, and the achievement of the week.
class RADashboard : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::RAOverview overview READ currentOverview NOTIFY overviewChanged)
    Q_PROPERTY(QAbstractItemModel* games READ gamesModel CONSTANT)
    Q_PROPERTY(QAbstractItemModel* awards READ awardsModel CONSTANT)
    Q_PROPERTY(Zone zone MEMBER zone NOTIFY focusChanged)
    Q_PROPERTY(int row MEMBER row NOTIFY focusChanged)
    /// Empty unless a sign-in lasts only until the program closes.
    Q_PROPERTY(QString lifetimeNote MEMBER lifetimeNote CONSTANT)

public:
    /// Where the focus is: on one of the two buttons at the top, or on a `row` of a list.
    enum Zone { RefreshButton, DisconnectButton, Games, Awards };
    Q_ENUM(Zone)

    RADashboard();

    [[nodiscard]] RAOverview currentOverview() const { return overview; }
    [[nodiscard]] QAbstractItemModel* gamesModel() { return &games; }
    [[nodiscard]] QAbstractItemModel* awardsModel() { return &awards; }

    /// Ignored for a list without rows; a row past its end means the last.
    Q_INVOKABLE void focus(lb::RADashboard::Zone target, int targetRow = 0);
    Q_INVOKABLE void activate(lb::RADashboard::Zone target);

signals:
    void overviewChanged();
    void focusChanged();

private:
    void onShow() override;
    void readAccount();
    void moveUp();
    void moveDown();
    QCoro::Task<> refresh();
    QCoro::Task<> confirmDisconnect();

    [[nodiscard]] bool isInList() const { return zone == Games || zone == Awards; }

    RAOverview overview;
    ListModel<RAEntry> games;
    ListModel<RAEntry> awards;
    Zone zone = RefreshButton;
    int row = 0;
    QString lifetimeNote = signInLifetimeNote();
};

} // namespace lb
