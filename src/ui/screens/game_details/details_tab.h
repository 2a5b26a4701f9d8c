#pragma once

#include "ui/widgets/screen.h"

namespace lb {

class GameDetailsCardList;

/// The content of one tab of the details card. It lives while its tab is current, and hears the pad through
/// the card.
class DetailsTab : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_MOC_INCLUDE("ui/screens/game_details/game_details_card_list.h")
    Q_PROPERTY(lb::GameDetailsCardList* card READ cardPointer CONSTANT)

public:
    DetailsTab(QString viewName, GameDetailsCardList& card) : Screen(std::move(viewName)), card(card) {}

    /// Whether the directions move inside the tab, and not through the list.
    [[nodiscard]] virtual bool takesDirections() const { return false; }
    /// Whether A goes to `trigger`, and does not play.
    [[nodiscard]] virtual bool claimsSelect() const { return false; }

    virtual void moveUp() {}
    virtual void moveDown() {}
    virtual void moveLeft() {}
    virtual void moveRight() {}
    virtual void trigger() {}
    virtual void pressStart() {}

protected:
    GameDetailsCardList& card;

private:
    [[nodiscard]] GameDetailsCardList* cardPointer() const { return &card; }
};

} // namespace lb
