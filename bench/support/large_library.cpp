/*
 * Fills a ROM folder with empty files under invented titles, and writes or clears the matching
 * database rows. The constructor records each file in `games`, from which `insertRows` later takes
 * its rows, so that files and rows agree.
 */
#include "bench/support/large_library.h"

#include <QDir>
#include <QFile>

#include <array>

namespace lb::bench {
namespace {

// The first text serves as both the ROM folder's name and the system id in the rows, the second as
// the file extension.
constexpr std::array<std::pair<const char*, const char*>, 10> kSystemsAndExtensions{{
    {"gb", "gb"},
    {"gba", "gba"},
    {"gbc", "gbc"},
    {"gg", "gg"},
    {"n64", "z64"},
    {"nes", "nes"},
    {"pcengine", "pce"},
    {"psx", "chd"},
    {"sms", "sms"},
    {"snes", "sfc"},
}};

// The number itself is part of the title, so no two are alike: 5000 gives "Iron Harbour 5000
// (Japan)".
QString inventedTitle(int number) {
    static const QStringList adjectives{"Amber",  "Brave",  "Crystal", "Dusty", "Electric",
                                        "Frozen", "Golden", "Hidden",  "Iron",  "Lunar",
                                        "Mighty", "Neon",   "Royal"};
    static const QStringList nouns{"Canyon", "Dragon", "Harbour", "Knights", "Odyssey", "Racer", "Tactics"};
    static const QStringList regions{"USA", "Europe", "Japan"};
    return QString("%1 %2 %3 (%4)")
        .arg(adjectives[number % adjectives.size()], nouns[number % nouns.size()], QString::number(number),
             regions[number % regions.size()]);
}

} // namespace

LargeLibrary::LargeLibrary(int totalGames) {
    for (const auto& [system, extension] : kSystemsAndExtensions) {
        QDir().mkpath(roms(system));
        QStringList filenames;
        // `games` grows only in the loop below, so its size is this system's first number: 0 for
        // the first system and 5,000 for the second, of 50,000 games. The division drops a
        // remainder: 25 games would give two files per system.
        for (size_t count = 0; count < totalGames / kSystemsAndExtensions.size(); ++count)
            filenames.append(inventedTitle(games.size() + count) + '.' + extension);
        // By name, the order that costs the database least.
        filenames.sort();

        for (const QString& filename : std::as_const(filenames)) {
            const Game& game = games.emplace_back(Game{system, filename, roms(system) + '/' + filename});
            if (!QFile(game.path).open(QIODevice::WriteOnly))
                throw Error("Cannot write " + game.path);
        }
    }
}

void LargeLibrary::insertRows() const {
    Statement insert =
        db().prepare("INSERT INTO user_roms (app_system_id, filename, rom_path) VALUES (?, ?, ?)");
    // Outside a transaction SQLite would commit every row by itself.
    db().transaction([&] {
        for (const Game& game : games)
            insert.run(game.systemId, game.filename, game.path);
    });
}

// The order matters: VACUUM rebuilds the file without the deleted rows, and the checkpoint then
// moves what that wrote to the log into the file. VACUUM fails inside an open transaction.
void LargeLibrary::forgetRows() {
    db().execute(
        "DELETE FROM user_roms; DELETE FROM user_kept_games; DELETE FROM user_detected_systems; VACUUM; "
        "PRAGMA wal_checkpoint(TRUNCATE)");
}

} // namespace lb::bench
