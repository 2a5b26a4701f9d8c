/*
 * Opens a system's game list inside the running application and reads back what it shows.
 * `openSystem` sets `page`, which `selectedTitle` and `titles` read, so it has to be called before
 * them.
 */
#include "support/journey/game_list_journey.h"

#include "base/files.h"
#include "data/system_catalogue.h"

#include <QProcess>

namespace lb::test {

SystemGamesList& GameListJourney::openSystem(const QString& folderName) {
    if (!Navigator::exists())
        start();
    page = Navigator::instance().push(new SystemGamesList(SqliteService::getSystemByFolderName(folderName)),
                                      Navigator::Presentation::Page);
    // The page is pushed before its games are there; a caller may read the list only once it has
    // left the loading state.
    journey.waitFor([this] { return page->content() != SystemGamesList::Loading; });
    return *page;
}

void GameListJourney::writeNumberedGames(int count) {
    // Two digits keep the names in number order: 7 gives "Game 07.nes".
    for (int number = 0; number < count; ++number)
        writeGame("nes", QString("Game %1.nes").arg(number, 2, 10, QChar('0')), false);
}

void GameListJourney::writeVideo(const QString& system, const QString& stem) const {
    const QString folder = library.userData("media/" + system + "/videos");
    createFolder(folder);
    // The output path is added after the split, so spaces in it do not break it up.
    QStringList arguments = QString("-v error -f lavfi -i color=0x00FF00:160x120:d=1 -f lavfi -i sine=d=1 "
                                    "-pix_fmt yuv420p")
                                .split(' ');
    ASSERT_EQ(QProcess::execute("ffmpeg", arguments << folder + '/' + stem + ".mp4"), 0);
}

QString GameListJourney::selectedTitle() const {
    const GameModel* game = page->games()->selectedGame();
    return game ? titleOf(*game) : QString();
}

QStringList GameListJourney::titles() const {
    QStringList names;
    for (const GameModel& game : page->games()->games())
        names.append(titleOf(game));
    return names;
}

} // namespace lb::test
