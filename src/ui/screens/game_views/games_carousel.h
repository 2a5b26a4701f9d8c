#pragma once

#include "ui/screens/game_views/game_cards_screen.h"
#include "ui/screens/game_views/letter_index.h"

#include <QPoint>

namespace lb {

/// The game list page's games as one row of large cards, over a bar of their first letters.
///
/// A step selects its game at once and the cards glide after it, so a button always acts on the game that
/// the footer names.
class GamesCarousel : public lb::GameCardsScreen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool fanartStyle MEMBER fanartStyle NOTIFY styleChanged)
    Q_PROPERTY(QStringList letters READ letters NOTIFY lettersChanged)
    Q_PROPERTY(int currentLetter READ currentLetter NOTIFY selectionChanged)
    /// The selected game's fan art or screenshot; empty when it has neither.
    Q_PROPERTY(QString backdrop READ backdrop NOTIFY selectionChanged)

public:
    explicit GamesCarousel(SystemGamesList& list) : GameCardsScreen("GamesCarouselView", list) {}

    [[nodiscard]] QStringList letters() const { return index.letters(); }
    [[nodiscard]] int currentLetter() const { return index.entryOf(selectedGame()); }
    [[nodiscard]] QString backdrop() const { return games().media().backdrop(selectedGame()); }

    Q_INVOKABLE void tap(int row);
    Q_INVOKABLE void tapLetter(int entry) { tap(index.firstRowOf(entry)); }
    /// A swipe sounds once, however many cards it passes.
    Q_INVOKABLE void beginSwipe() { swipeSounded = false; }
    Q_INVOKABLE void swipeTo(int row);
    /// One card for each notch, along either axis. A touchpad sends fractions of a notch, which add up.
    Q_INVOKABLE void turnWheel(QPoint angleDelta);

signals:
    void styleChanged();
    void lettersChanged();

private:
    void onShow() override;
    void followSettings();
    void indexLetters();
    /// Stops at either end.
    void step(int rows);

    LetterIndex index;
    bool fanartStyle = true;
    bool swipeSounded = false;
    int wheelAngle = 0;
};

} // namespace lb
