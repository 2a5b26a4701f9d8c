#pragma once

#include "platform/window_manager.h"
#include "ui/screens/game_list/game_list_model.h"
#include "ui/screens/game_list/game_preview.h"
#include "ui/screens/game_list/selection_pace.h"
#include "ui/screens/game_list/selection_work.h"
#include "ui/widgets/screen.h"

namespace lb {

class DetailsTab;
class GameDetailsCardList;
class MusicLibrary;

/// The page that shows the games of one system, or of "all", "favorites" or "music". Push it as a page.
///
/// system_games_list.cpp loads the games and chooses what is shown; the files that end in "_input",
/// "_launch", "_random" and "_scrape" hold the user's actions.
class SystemGamesList : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::GameListModel* games READ games CONSTANT)
    Q_PROPERTY(lb::GamePreview* preview READ preview CONSTANT)
    Q_PROPERTY(lb::SelectionPace* pace READ pace CONSTANT)
    Q_PROPERTY(Content content READ content NOTIFY contentChanged)
    /// What fills the page in place of the list layout, if anything does.
    Q_PROPERTY(lb::Screen* fullPanel MEMBER fullPanel NOTIFY contentChanged)
    /// What stands beside the title list.
    Q_PROPERTY(lb::Screen* detailsPanel MEMBER detailsPanel NOTIFY contentChanged)
    /// The name of the selected game's system.
    Q_PROPERTY(QString caption READ caption NOTIFY captionChanged)
    /// While the random game dialog is open, fades out, and for a moment after, the page ignores the pointer,
    /// as it ignores the pad and the keyboard.
    Q_PROPERTY(bool pointerHeld READ pointerHeld NOTIFY pointerHeldChanged)
    /// The page ignores the wheel as long as it ignores the pointer, and then until a wheel it took rests.
    Q_PROPERTY(bool wheelHeld READ wheelHeld NOTIFY pointerHeldChanged)

public:
    enum Content { Loading, Empty, Music, List, Grid, Carousel, Launching };
    Q_ENUM(Content)

    explicit SystemGamesList(SystemModel system);

    [[nodiscard]] const SystemModel& system() const { return model.system(); }
    [[nodiscard]] GameListModel* games() { return &model; }
    [[nodiscard]] GamePreview* preview() { return &video; }
    [[nodiscard]] SelectionPace* pace() { return &movement; }
    [[nodiscard]] const SelectionWork& selectionWork() const { return work; }
    /// Null unless the card stands beside the titles.
    [[nodiscard]] GameDetailsCardList* card() const;
    /// Null unless the tracks of "music" are shown.
    [[nodiscard]] MusicLibrary* music() const;
    [[nodiscard]] Content content() const { return shownContent; }
    [[nodiscard]] QString caption() const;
    [[nodiscard]] bool pointerHeld() const { return randomDialogHold || randomDialog; }
    [[nodiscard]] bool wheelHeld() const { return pointerHeld() || heldWheelRest.isActive(); }
    /// The page has ignored a wheel event; the wheel stays held until it rests.
    Q_INVOKABLE void ignoreHeldWheel();

    /// Selects a row, as a tap or a view with input of its own does.
    Q_INVOKABLE void select(int row);
    /// Starts the selected game, or plays or pauses a track. Ignored while another is starting or running.
    Q_INVOKABLE void playSelected();
    /// Stores the selected game's opposite flag, moves its row and says so in a toast.
    Q_INVOKABLE void toggleFavorite();
    /// The same without the toast of success. Gives whether the flag was stored.
    bool storeOppositeFavorite();
    /// Scrapes the selected game afresh and says how that went in a toast. Its row shows the progress.
    Q_INVOKABLE void scrapeSelected();
    Q_INVOKABLE void showViewModeMenu() const;
    /// Lets chance pick one of the games, which then starts by itself.
    Q_INVOKABLE void showRandomGameDialog();
    Q_INVOKABLE void goBack() { close(); }

    /// The game's stored data or its pictures have changed: reads it again from its own system.
    void handleGameUpdated(const GameKey& game);
    /// The game's stored flag has been changed by someone else.
    void handleFavoriteToggled(const GameKey& game, bool favorite);
    void handleGameDeleted(const GameKey& game);

    /// Does nothing while a load or a launch is under way.
    QCoro::Task<> loadGames();

signals:
    void contentChanged();
    void captionChanged();
    void pointerHeldChanged();

private:
    void onShow() override;
    void onLeave() override;

    void expectGames();
    void applyGames(QList<GameModel> loaded);
    void onSelectionChanged();
    void settleOnSelection();
    [[nodiscard]] Content wantedContent() const;
    void updateContent();

    void takeListInput();
    void pressSelect();
    void pressStart();
    void pressView();
    void pressLeftStick();
    void stepCardTab(bool forward);
    void navigate(int rows, void (DetailsTab::*inCard)());
    void move(int rows);

    void followScrapes();
    QCoro::Task<> scrape(GameModel game);

    void holdInputForRandomDialog(Screen* dialog);
    QCoro::Task<> playPicked(GameKey game);
    QCoro::Task<> launch(GameModel game);
    void setLaunching(bool on);
    void returnFromGame();
    void onGameEnded();
    void onLifecycleChanged(AppLifecycleState state);
    /// Takes a copy: the refresh can read the games again and replace the list's rows before it returns.
    void refreshAfterAbsence(GameModel game);

    GameListModel model;
    GamePreview video{model};
    SelectionPace movement;
    SelectionWork work{model};
    /// The game that the preview and the selection work are for.
    GameKey currentGame;

    Content shownContent = Loading;
    Screen* fullPanel = nullptr;
    Screen* detailsPanel = nullptr;

    /// The list is yet to be read, for the first time or after a game.
    bool awaitingGames = true;
    bool loadInProgress = false;
    Timer loadingPanelDelay;

    /// The launch dialog is open, and the page has given up its games and pictures.
    bool launching = false;
    /// An emulator is about to be started, whether or not the dialog is still open.
    bool startPending = false;
    std::optional<GameModel> playedGame;
    Timer postGameSync;

    /// Keeps the input from the page and its views while the random game dialog is open and a moment after.
    Screen* randomDialogHold = nullptr;
    QPointer<Screen> randomDialog;
    Timer randomDialogRelease;
    Timer heldWheelRest;
};

} // namespace lb
