#pragma once

#include "ui/screens/achievements/ra_entry.h"
#include "ui/screens/game_details/details_tab.h"
#include "ui/widgets/list_model.h"

namespace lb {

/// The badges of the card's game, with one of them selected.
class GameDetailsAchievementsTab : public lb::DetailsTab {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(int columns READ columns CONSTANT)
    /// An entry's note says when it was unlocked, and is empty until then.
    Q_PROPERTY(QAbstractItemModel* badges READ badgesModel CONSTANT)
    Q_PROPERTY(int selectedIndex MEMBER selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(lb::RAEntry selected READ selected NOTIFY selectionChanged)

public:
    explicit GameDetailsAchievementsTab(GameDetailsCardList& card);

    Q_INVOKABLE void refresh();
    Q_INVOKABLE void select(int index);

    [[nodiscard]] bool takesDirections() const override { return true; }
    void moveUp() override;
    void moveDown() override;
    /// Both wrap round.
    void moveLeft() override;
    void moveRight() override;
    void pressStart() override { refresh(); }

    [[nodiscard]] static int columns() { return 6; }
    [[nodiscard]] QAbstractItemModel* badgesModel() { return &badges; }
    [[nodiscard]] RAEntry selected() const { return badges.items().value(selectedIndex); }

signals:
    void selectionChanged();

private:
    void onShow() override;
    void readProgress();

    ListModel<RAEntry> badges;
    int selectedIndex = 0;
};

} // namespace lb
