/*
 * Fills `app_system_folders` with the folder names that two other front ends use, so that a folder
 * name can be tied to a system by its old integer id. Two constant tables hold the names, and one
 * shared routine walks whichever it is given, inserting one row for each pair of system and name.
 * Systems that the database lacks are passed over. Each entry point adds rows and removes none, so
 * the two may be run on the same database.
 */
#include "data/database_adapter.h"
#include "data/migrations/legacy_catalogue.h"

#include <array>
#include <span>

namespace lb::SqliteMigrations {
namespace {

// One system and up to five names for it. The entry for system 16 in the LaunchBox table uses all
// five, so a sixth name there needs a larger array, or it will not compile.
struct FolderNames {
    int systemId;
    /// Unused places are null.
    std::array<const char*, 5> names;
};

// The ids are those from before version 48, the same numbers as in `LegacySystem` (7 is `kDs`, 51
// is `k3ds`), and must not follow later changes to the catalogue. The order of the entries carries
// no meaning. A system without an entry, such as 1 or 21, gets no name from this table.
constexpr FolderNames kESDEFolderNames[] = {
    {23, {"atari2600"}},
    {16, {"sega32x", "sega32xjp", "sega32xna"}},
    {51, {"n3ds"}},
    {24, {"atari7800"}},
    {48, {"pc88"}},
    {45, {"apple2"}},
    {50, {"arcadia"}},
    {40, {"arcade", "consolearcade"}},
    {47, {"arduboy"}},
    {103, {"atomiswave"}},
    {43, {"channelf"}},
    {44, {"amstradcpc"}},
    {36, {"colecovision"}},
    {18, {"dreamcast"}},
    {7, {"nds"}},
    {39, {"megaduck"}},
    {1000, {"famicom", "fds"}},
    {8, {"gamecube"}},
    {1002, {"genesiswide"}},
    {14, {"gamegear"}},
    {37, {"intellivision"}},
    {26, {"atarijaguar"}},
    {27, {"atarijaguarcd"}},
    {25, {"atarilynx"}},
    {1007, {"mame2010"}},
    {12, {"megadrive", "megadrivejp"}},
    {9, {"pokemini"}},
    {35, {"odyssey2"}},
    {42, {"msx1", "msx2", "msxturbor"}},
    {32, {"neogeocd", "neogeocdjp"}},
    {31, {"ngpc"}},
    {29, {"pcenginecd"}},
    {28, {"pcengine"}},
    {20, {"psx"}},
    {17, {"saturn", "saturnjp"}},
    {15, {"segacd", "megacd", "megacdjp"}},
    {19, {"sg-1000"}},
    {13, {"mastersystem"}},
    {2, {"snesna"}},
    {1004, {"supergrafx"}},
    {1005, {"tg-cd"}},
    {46, {"uzebox"}},
    {10, {"virtualboy"}},
    {38, {"vectrex"}},
    {33, {"wonderswan", "wonderswancolor"}},
    {34, {"supervision"}},
};

// Repeats the names of the table above, except "virtualboy", and adds the longer display names.
// Some names stand under two systems: "Sega Genesis" under 12 and 1002, "NEC TurboGrafx-16" under
// 28 and 1004. A name alone therefore does not settle which system is meant.
constexpr FolderNames kLaunchBoxFolderNames[] = {
    {1, {"Nintendo Entertainment System"}},
    {2, {"Super Nintendo Entertainment System", "snesna"}},
    {3, {"gameboy", "Game Boy", "Nintendo Game Boy"}},
    {4, {"gbcolor", "Game Boy Color", "Nintendo Game Boy Color"}},
    {5, {"Game Boy Advance", "Nintendo Game Boy Advance"}},
    {6, {"Nintendo 64"}},
    {7, {"nds", "Nintendo DS"}},
    {51, {"n3ds", "Nintendo 3DS"}},
    {8, {"gamecube", "GameCube", "Nintendo GameCube"}},
    {9, {"pokemini", "Pokemon Mini", "Nintendo Pokemon Mini"}},
    {10, {"Virtual Boy", "Nintendo Virtual Boy"}},
    {11, {"Nintendo DSi"}},
    {52, {"Nintendo Wii"}},
    {53, {"Nintendo Switch"}},
    {12, {"megadrive", "megadrivejp", "Mega Drive", "Sega Genesis"}},
    {13, {"mastersystem", "Master System", "Sega Master System"}},
    {14, {"gamegear", "Game Gear", "Sega Game Gear"}},
    {15, {"segacd", "megacd", "megacdjp", "Sega CD"}},
    {16, {"sega32x", "sega32xjp", "sega32xna", "32X", "Sega 32X"}},
    {17, {"saturn", "saturnjp", "Saturn", "Sega Saturn"}},
    {18, {"dreamcast", "Dreamcast", "Sega Dreamcast"}},
    {19, {"sg-1000", "SG-1000", "Sega SG-1000"}},
    {20, {"psx", "PlayStation", "Sony Playstation"}},
    {21, {"PlayStation 2", "Sony Playstation 2"}},
    {22, {"PlayStation Portable", "Sony PSP"}},
    {23, {"atari2600", "Atari 2600"}},
    {24, {"atari7800", "Atari 7800"}},
    {25, {"atarilynx", "Atari Lynx"}},
    {26, {"atarijaguar", "Atari Jaguar"}},
    {27, {"atarijaguarcd", "Atari Jaguar CD"}},
    {28, {"pcengine", "PC Engine", "NEC TurboGrafx-16"}},
    {29, {"pcenginecd", "PC Engine CD", "NEC TurboGrafx-CD"}},
    {30, {"PC-FX", "NEC PC-FX"}},
    {31, {"ngpc", "Neo Geo Pocket Color", "SNK Neo Geo Pocket Color"}},
    {32, {"neogeocd", "neogeocdjp", "Neo Geo CD", "SNK Neo Geo CD"}},
    {33, {"wonderswan", "wonderswancolor", "WonderSwan Color"}},
    {34, {"supervision", "Watara Supervision"}},
    {35, {"odyssey2", "Magnavox Odyssey 2"}},
    {36, {"colecovision"}},
    {37, {"intellivision", "Intellivision", "Mattel Intellivision"}},
    {38, {"vectrex", "Vectrex", "GCE Vectrex"}},
    {39, {"megaduck", "Mega Duck"}},
    {40, {"arcade", "consolearcade"}},
    {41, {"3DO Interactive Multiplayer"}},
    {42, {"msx1", "msx2", "msxturbor", "Microsoft MSX"}},
    {43, {"channelf", "Fairchild Channel F"}},
    {44, {"amstradcpc", "Amstrad CPC"}},
    {45, {"apple2", "Apple II"}},
    {46, {"uzebox"}},
    {47, {"arduboy"}},
    {48, {"pc88", "PC-8000/8800", "NEC PC-8801"}},
    {49, {"WASM-4"}},
    {50, {"arcadia", "Arcadia 2001", "Emerson Arcadia 2001"}},
    {100, {"NAOMI"}},
    {101, {"NAOMI 2"}},
    {102, {"NAOMI GD-ROM"}},
    {103, {"atomiswave", "Atomiswave"}},
    {1000, {"famicom", "fds", "Family Computer"}},
    {1001, {"Super Family Computer"}},
    {1002, {"genesiswide", "Sega Genesis"}},
    {1003, {"Mark III"}},
    {1004, {"supergrafx", "TurboGrafx-16", "NEC TurboGrafx-16"}},
    {1005, {"tg-cd", "TurboGrafx-CD", "NEC TurboGrafx-CD"}},
    {1006, {"Final Burn Neo"}},
    {1007, {"mame2010"}},
    {1011, {"Neo Geo"}},
};

// Takes a span because the two tables differ in length.
void insertFolderNames(DatabaseAdapter& db, std::span<const FolderNames> table) {
    // Selecting the id from `app_systems` instead of binding it as a value makes the insert depend
    // on the system: if it is missing, the SELECT yields no row and nothing is written. OR IGNORE
    // passes over a row that would break a uniqueness constraint, instead of failing the step. The
    // statement is prepared once and run again for each name.
    Statement insert = db.prepare("INSERT OR IGNORE INTO app_system_folders (system_id, folder_name) SELECT "
                                  "id, ? FROM app_systems WHERE id = ?");
    for (const auto& [systemId, names] : table) {
        for (const char* name : names) {
            // Names that are not given are null, since the rest of the array is zero-initialised.
            // `{51, {"n3ds"}}` thus runs the insert once and skips four places. The arguments
            // follow the order of the placeholders, name first and id second.
            if (name)
                insert.run(name, systemId);
        }
    }
}

} // namespace

void insertESDEFolderNames(DatabaseAdapter& db) {
    insertFolderNames(db, kESDEFolderNames);
}

void insertLaunchBoxFolderNames(DatabaseAdapter& db) {
    insertFolderNames(db, kLaunchBoxFolderNames);
}

} // namespace lb::SqliteMigrations
