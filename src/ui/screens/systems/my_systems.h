#pragma once

#include "models/system_info.h"
#include "ui/screens/systems/system_card_data.h"
#include "ui/widgets/list_model.h"
#include "ui/widgets/screen.h"

#include <QCoroTask>

namespace lb {

/// The systems browser: the cards, the current one, and what can be done with it. It shows them through
/// a carousel or a grid.
class MySystems : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::Screen* layout MEMBER layout NOTIFY layoutChanged)
    Q_PROPERTY(QAbstractItemModel* cards READ cardModel CONSTANT)
    Q_PROPERTY(int count READ count NOTIFY itemsChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(lb::SystemCardData current READ current NOTIFY selectionChanged)
    /// A recent game is starting or running, and the cards are put away.
    Q_PROPERTY(bool launching MEMBER launching NOTIFY launchingChanged)

public:
    explicit MySystems(int selectedIndex) : Screen("MySystemsView"), selected(selectedIndex) {}

    [[nodiscard]] const QList<SystemInfo>& items() const { return systems; }
    [[nodiscard]] QAbstractItemModel* cardModel() { return &cards; }
    [[nodiscard]] int count() const { return static_cast<int>(systems.size()); }
    /// Within the list, unless that is empty.
    [[nodiscard]] int selectedIndex() const { return selected; }
    [[nodiscard]] SystemCardData current() const { return cards.items().value(selected); }

    /// Ignores an index outside the list.
    Q_INVOKABLE void select(int index);
    /// Opens the current system's games, or plays the recent game.
    Q_INVOKABLE void open();
    Q_INVOKABLE void openSettings();

    /// What the carousel and the grid do alike.
    [[nodiscard]] NavigationCallbacks commonInput();

signals:
    void layoutChanged();
    void itemsChanged();
    void selectionChanged();
    void launchingChanged();

private:
    void onShow() override;
    void reload();
    void chooseLayout();

    QCoro::Task<> openSystem(QString folderName);
    QCoro::Task<> launchRecentGame(GameModel game);
    void setLaunching(bool on);

    QList<SystemInfo> systems;
    ListModel<SystemCardData> cards;
    int selected;
    Screen* layout = nullptr;
    bool pageIsOpen = false;
    bool launching = false;
};

} // namespace lb
