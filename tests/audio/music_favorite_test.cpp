/*
 * Toggles a track's favourite mark once with a library that stores it and once with one that
 * refuses, and checks that the refusal changes nothing in the player.
 */
#include "audio/music_player_service.h"
#include "support/music_files.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

TEST(MusicFavorite, ChangesOnlyWhenItWasStored) {
    const TestLibrary library;
    MusicPlayerService player;
    player.setPlaylist({trackAt(library.addGame("music", "tide.mp3"))});
    QList<bool> announced;
    QObject::connect(&player, &MusicPlayerService::favoriteToggled,
                     [&](const GameModel& track) { announced.append(track.isFavorite); });

    player.toggleFavorite();
    EXPECT_EQ(library.count("user_roms WHERE is_favorite = 1"), 1);

    library.refuse("UPDATE ON user_roms");
    // This toggle would clear the mark; as it is not stored, `announced` must still hold the first
    // value alone.
    player.toggleFavorite();
    EXPECT_TRUE(player.currentTrack()->isFavorite);
    EXPECT_EQ(announced, QList{true});
}

} // namespace
} // namespace lb::test
