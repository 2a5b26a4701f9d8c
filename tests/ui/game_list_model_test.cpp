/*
 * Changes a list of games in many ways and checks that its order, its signals and its selection
 * agree. Each road fills a model, selects a row, attaches a Follower and then runs its steps. The
 * Follower keeps its own titles from the signals alone, as a view does, so a row that moves
 * without the right signal leaves them different from the model's. Titles are written with a
 * trailing star for a favourite, which game() takes off and titlesOf() puts back.
 */
#include "ui/screens/game_list/game_list_model.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include <functional>

namespace lb::test {
namespace {

// "Echo*" gives a favourite named "Echo" with the path "/roms/nes/Echo.nes"; the star gets into
// neither name nor path.
GameModel game(const QString& title) {
    const bool favorite = title.endsWith('*');
    const QString name = favorite ? title.chopped(1) : title;
    return {.romname = name + ".nes",
            .name = name,
            .isFavorite = favorite,
            .romPath = "/roms/nes/" + name + ".nes"};
}

// The star must not change the key: the first road looks for the listed "Echo" as "Echo*".
GameKey keyOf(const QString& title) {
    return game(title).key();
}

QStringList titlesOf(const QList<GameModel>& games) {
    QStringList titles;
    for (const GameModel& listed : games)
        titles.append(titleOf(listed) + (listed.isFavorite ? "*" : ""));
    return titles;
}

/// The titles as a view that follows the model's signals has them.
class Follower {
public:
    // The connections last as long as the model, so the follower must stay alive for as long as
    // the model changes. The titles are read once at the end, since the model may be filled
    // already.
    explicit Follower(const GameListModel& model) : model(model) {
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { titles = shown(); });
        QObject::connect(&model, &QAbstractItemModel::rowsMoved,
                         [this](const QModelIndex&, int from, int, const QModelIndex&, int to) {
                             // Qt counts the target row before the moved row is taken out,
                             // QList::move after it. Alpha going from row 0 to the end of five
                             // rows is reported with 5 and lands in row 4; a move upwards needs no
                             // correction. One row at a time is expected.
                             titles.move(from, to > from ? to - 1 : to);
                         });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int) { titles.removeAt(first); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& top, const QModelIndex& bottom) {
                             // Only the reported rows are copied, so a row that changed without a
                             // signal keeps its old title here and fails the comparison.
                             const QStringList now = shown();
                             for (int row = top.row(); row <= bottom.row(); ++row)
                                 titles[row] = now[row];
                         });
        titles = shown();
    }

    /// What the model holds now, read row by row.
    [[nodiscard]] QStringList shown() const {
        QStringList read;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row);
            read.append(index.data(model.roleNames().key("title")).toString() +
                        (index.data(model.roleNames().key("isFavorite")).toBool() ? "*" : ""));
        }
        return read;
    }

    QStringList titles;

private:
    const GameListModel& model;
};

// `selected` is the row chosen before the steps; `order` and `selectedTitle` are what must be
// found after them.
struct Road {
    const char* name;
    QStringList games;
    int selected;
    std::function<void(GameListModel&)> steps;
    QStringList order;
    QString selectedTitle;
};

TEST(GameListModel, MovesEachRowWhereTheOrderAndTheViewsHaveIt) {
    // These helpers return steps that run later, in the loop below, so they hold their titles by
    // value.
    const auto favorite = [](const QString& title, bool on) {
        return [=](GameListModel& model) { model.setFavorite(keyOf(title), on); };
    };
    // The ROM name and path stay those of the old title, so the model gets the same game under
    // another name.
    const auto rename = [](const QString& title, const QString& name) {
        return [=](GameListModel& model) {
            GameModel renamed = game(title);
            renamed.name = name;
            model.replace(renamed);
        };
    };
    const auto remove = [](const QString& title) {
        return [=](GameListModel& model) { model.remove(keyOf(title)); };
    };
    const auto both = [](std::function<void(GameListModel&)> first,
                         std::function<void(GameListModel&)> then) {
        return [=](GameListModel& model) { first(model), then(model); };
    };
    const QStringList five{"Alpha", "Bravo", "Charlie", "Delta", "Echo"};

    // When the selected game is itself made a favourite or taken off, the selection stays at its
    // row: Echo leaves row 4 for the top and Delta, now in row 4, is selected. A new name or
    // moveSelectedToTop() takes the selection along. In the road with a removal, Delta goes to the
    // top from row 3, which leaves Charlie selected there; Charlie then stays selected while Bravo
    // goes and Delta returns to the middle.
    const Road roads[] = {
        {"the last row to the top",
         five,
         4,
         favorite("Echo*", true),
         {"Echo*", "Alpha", "Bravo", "Charlie", "Delta"},
         "Delta"},
        {"the top row to the bottom",
         {"Echo*", "Alpha", "Bravo", "Charlie", "Delta"},
         0,
         favorite("Echo", false),
         five,
         "Alpha"},
        {"the first row to the end by a new name",
         five,
         0,
         rename("Alpha", "Zulu"),
         {"Bravo", "Charlie", "Delta", "Echo", "Zulu"},
         "Zulu"},
        {"the last row to the top by a new name, another selected",
         five,
         1,
         rename("Echo", "Aardvark"),
         {"Aardvark", "Alpha", "Bravo", "Charlie", "Delta"},
         "Bravo"},
        {"among the favourites",
         {"Bravo*", "Delta*", "Alpha", "Charlie", "Echo"},
         3,
         favorite("Charlie", true),
         {"Bravo*", "Charlie*", "Delta*", "Alpha", "Echo"},
         "Alpha"},
        {"the last favourite taken off, into the middle",
         {"Charlie*", "Alpha", "Bravo", "Delta", "Echo"},
         0,
         favorite("Charlie*", false),
         five,
         "Alpha"},
        {"a removal after a move, then the moved game back",
         five,
         3,
         both(both(favorite("Delta", true), remove("Bravo")), favorite("Delta*", false)),
         {"Alpha", "Charlie", "Delta", "Echo"},
         "Charlie"},
        {"the selected game to the top",
         five,
         2,
         [](GameListModel& model) { model.moveSelectedToTop(); },
         {"Charlie", "Alpha", "Bravo", "Delta", "Echo"},
         "Charlie"},
        {"the same games read again after a move",
         five,
         1,
         both(favorite("Echo", true),
              [](GameListModel& model) {
                  // The games come in the order that the model has by then, with Echo already a
                  // favourite.
                  model.setGames(
                      {game("Echo*"), game("Alpha"), game("Bravo"), game("Charlie"), game("Delta")});
              }),
         {"Echo*", "Alpha", "Bravo", "Charlie", "Delta"},
         "Alpha"},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        GameListModel model({.id = "nes", .folderName = "nes"});
        // Attached before the model is filled, so that it checks the filling too. A broken rule of
        // the model interface ends the program at once.
        const QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QList<GameModel> games;
        for (const QString& title : road.games)
            games.append(game(title));
        model.setGames(games);
        model.select(road.selected);
        // Made after the filling and the selection, so that it follows nothing but the steps.
        const Follower view(model);

        road.steps(model);
        // The order is read in three ways: as the signals told it, through the roles, and from the
        // list of games.
        EXPECT_EQ(view.titles, road.order);
        EXPECT_EQ(view.shown(), road.order);
        EXPECT_EQ(titlesOf(model.games().toList()), road.order);
        // Has to stop the test here, since the next line dereferences the game.
        ASSERT_TRUE(model.selectedGame());
        EXPECT_EQ(titleOf(*model.selectedGame()), road.selectedTitle);
    }
}

} // namespace
} // namespace lb::test
