// Whatever a file holds, its reader gives a result or throws `Error`.

#include "audio/audio_tags.h"
#include "base/files.h"
#include "data/database_files.h"
#include "data/system_catalogue.h"
#include "data/title_ids.h"
#include "library/game_session_persistence.h"
#include "library/launcher_service.h"
#include "library/retroarch_config_service.h"
#include "library/sqlite_config_provider.h"
#include "online/achievements/rom_hash.h"
#include "online/updates/update_package.h"
#include "platform/assets.h"
#include "platform/processes.h"
#include "platform/program_output.h"
#include "support/archive_files.h"
#include "support/music_files.h"
#include "support/mutator.h"
#include "support/stub_emulator.h"
#include "support/switch_files.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QStandardPaths>

namespace lb::test {
namespace {

/// File names and their sound contents.
using Samples = QList<std::pair<QString, QByteArray>>;

// One row of the table further down. `samples` runs once per test, against that test's own
// library, while `read` runs once per round with the path of the freshly damaged file. A reader
// that needs no random choices ignores the `Mutator`.
struct Reader {
    const char* name;
    int rounds;
    std::function<Samples(const Sandbox&)> samples;
    std::function<void(const QString& path, Mutator&)> read;
};

// GoogleTest finds this overload through the namespace of `Reader`, and `PrintToStringParamName`
// uses the printed text as the last part of the test's name. The names therefore have to be unique
// and made of letters, digits or underscores.
void PrintTo(const Reader& reader, std::ostream* out) {
    *out << reader.name;
}

// Turns fixed samples into the function that `Reader::samples` expects. The lambda holds its own
// copy, because the argument is gone by the time a test calls it.
auto just(const Samples& samples) {
    return [samples](const Sandbox&) { return samples; };
}

Samples definitions(const Sandbox&) {
    Samples samples;
    // The "systems/" prefix puts the written file into a folder of that name, which
    // `readDefinition` relies on when it makes the folder above it the assets root.
    for (const QString name : {"nes.json", "psx.json", "switch.json", "steam.json"})
        samples.append({"systems/" + name, readFile(sourcePath("assets/systems/" + name))});
    return samples;
}

void readDefinition(const QString& path, Mutator&) {
    // Parsed before the file is removed below, as the launch commands need it afterwards. Damaged
    // JSON yields an empty object, so the loop over the emulators then has nothing to do.
    const QJsonObject document = QJsonDocument::fromJson(readFile(path)).object();
    Assets::setRoot(QFileInfo(path).path() + "/..");
    SqliteService::loadAndSyncSystems();
    // Rounds pick among four names in the same folder. A definition left behind would be loaded
    // again in a later round, together with the one that round means to test.
    QFile::remove(path);
    (void)SqliteService::getAllSystems();

    const GameModel game{.romname = "Quest.nes", .romPath = "/roms/Quest.nes", .titleId = "440"};
    for (const QJsonValue& emulator : document["emulators"].toArray())
        for (const OperatingSystem os : {OperatingSystem::Linux, OperatingSystem::Windows})
            (void)LauncherService::getLaunchCommand(document, QFileInfo(path).baseName(), game,
                                                    emulator["name"].toString(), os);
}

// Takes the damaged file through the whole chain of a folder scan: listing, dropping files that
// playlists refer to, removing duplicates, then reading titles. The folder is scanned rather than
// the one file, and "cue" is added to the extensions, so that a playlist can meet the disc it
// names.
void scanFolderOf(const QString& path, Mutator&) {
    const QFileInfo file(path);
    QList<RomEntry> entries =
        listRoms({.folders = {file.path()}, .extensions = {file.suffix(), "cue"}}).entries;
    filterM3uReferencedFiles(entries);
    filterDeduplicatedRoms(entries);
    for (RomEntry& entry : entries)
        readTitle(entry, SwitchTitleExtractor::Keys{kMadeUpKey});
}

void hashAsAnyConsole(const QString& path, Mutator& mutator) {
    // Half of the time as one of those whose rules look into the file.
    constexpr int kParsing[] = {2, 3, 7, 8, 13, 18, 51, 71, 78, 81};
    // The other half of the draws runs over the whole range below 82, so numbers outside the list
    // get their turn too.
    const auto console = static_cast<int>(mutator.below(2) ? mutator.oneOf(kParsing) : mutator.below(82));
    (void)hashRom({.path = path, .consoleId = console, .extensions = {"nes"}, .plainHashWillDo = true});
}

Samples games(const Sandbox&) {
    // Mostly short files with just enough of a header to be recognised. The "z64" one is 4099
    // bytes long, which is 4 * 1024 + 3, so its last group of four bytes is incomplete. The
    // playlist names a real neighbour and then itself, which gives a reader that follows entries a
    // loop to get out of.
    return {{"a.nes", idleNesRom().left(600)},
            {"a.z64", QByteArray::fromHex("37804012").leftJustified(4099, 'x')},
            {"a.a78", QByteArray("\1ATARI7800").leftJustified(200, 0)},
            {"a.lnx", QByteArray("LYNX").leftJustified(100, 0)},
            {"a.nds", QByteArray(0x1000, 0)},
            {"a.hex", ":100000\r\n:00000001FF"},
            {"a.m3u", "# discs\na.nes\r\na.m3u\n"}};
}

// Serves two readers, the one that hashes packed games and the one that unpacks updates. Hence the
// mix of a program, a library in a subfolder and a game whose name is not plain ASCII. The
// archives are read back as bytes because the mutations work on bytes.
Samples archives(const Sandbox& sandbox) {
    Samples samples;
    for (const char* name : {"a.zip", "a.7z"})
        samples.append({name, readFile(writeArchive(sandbox.path(name), {{"lanternbay", "program"},
                                                                         {"data/app.so", "library"},
                                                                         {"data/é.nes", idleNesRom()}}))});
    return samples;
}

void unpackAsUpdate(const QString& path, Mutator&) {
    // A new folder for each round, deleted with its contents at the end of the function, so no
    // round finds what an earlier one unpacked.
    const QTemporaryDir staging;
    (void)UpdatePackage::unpack(path, staging.filePath("new"), OperatingSystem::Linux);
}

Samples tracks(const Sandbox& sandbox) {
    Samples samples;
    for (const char* name : {"a.mp3", "a.flac", "a.ogg", "a.wav"})
        samples.append(
            {name, readFile(writeTone(sandbox.path(name), {.length = 100ms, .title = "Tone"}).romPath)});
    return samples;
}

Samples database(const Sandbox& sandbox) {
    // While a connection is open, SQLite may keep recent changes in a journal or log beside the
    // database. Closing first lets the one file that is read here hold everything.
    SqliteService::closeDatabase();
    return {{"data.sqlite", readFile(sandbox.userData("data.sqlite"))}};
}

void startWithDatabase(const QString& path, Mutator&) {
    SqliteService::closeDatabase();
    // A journal or log left from the round before belongs to a different database, and SQLite
    // could apply it to the new file. The connection is closed before this for the same reason:
    // nothing may still be using the old files.
    for (const QString& file : DatabaseFiles::filesOf("app/user-data/data.sqlite"))
        QFile::remove(file);
    copyFileAtomically(path, "app/user-data/data.sqlite");
    SqliteConfigProvider config;
    config.initialize();
    // Both outcomes are fine for a damaged database, but a failed start has to come with a message
    // to show.
    EXPECT_TRUE(config.isInitialized() || !config.errorMessage().isEmpty());
}

void printAsAnEmulator(const QString& path, Mutator&) {
    const auto output = std::make_shared<ProgramOutput>();
    // `cat` repeats the damaged bytes unchanged, so they reach `ProgramOutput` the way an
    // emulator's own messages would, through a real process.
    const QFuture<int> exit = Processes::start("/bin/cat", {path}, output);
    ASSERT_TRUE(waitUntil([&] { return exit.isFinished(); }));
    // Eight lines have at most seven breaks between them, whatever bytes the output holds.
    EXPECT_LE(output->lastLines(8).count('\n'), 7);
}

QString preferencesFile() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           "/lanternbay/preferences.ini";
}

Samples unsavedPlayTime(const Sandbox&) {
    // The program writes its own sample here, so the test follows the format without spelling it
    // out. The paths contain a space, a comma and quotes, which an INI file has to quote or
    // escape.
    GameSessionPersistence::keepUnsavedPlayTime({{"/roms/a b.nes", 7}, {"/roms/c, \"d\".nes", 12}});
    return {{"preferences.ini", readFile(preferencesFile())}};
}

void startWithPreferences(const QString& path, Mutator&) {
    // `unsavedPlayTime` takes no path, so the damaged file has to be put where the preferences are
    // looked up.
    copyFileAtomically(path, preferencesFile());
    (void)GameSessionPersistence::unsavedPlayTime();
}

// Adding a reader means adding a row: name, number of rounds, samples, and the function that reads
// one file. The rounds differ widely, from 20 for databases, where each one is a whole start, to
// 1000 for switch containers and games.
const Reader kReaders[] = {
    {"Definitions", 150, definitions, readDefinition},
    {"Playlists", 300,
     just({{"a.m3u", "\xEF\xBB\xBF#EXTM3U\r\nDisc 1.cue\r\ndiscs\\Disc 2.cue|Two\n/roms/../a.m3u\n"},
           {"Disc 1.cue", "FILE \"Disc 1.bin\" BINARY\n  TRACK 01 MODE2/2352\n"}}),
     scanFolderOf},
    {"IdFiles", 100, just({{"a.steam", "440\r\n"}, {"a.psvita", "PCSE00001\n"}}), scanFolderOf},
    {"SwitchContainers", 1000, just({{"a.nsp", switchPackage()}, {"a.xci", switchCard()}}), scanFolderOf},
    {"SwitchKeys", 100, just({{"prod.keys", "other_key = 00\r\nheader_key = " + kMadeUpKey.toHex()}}),
     [](const QString& path, Mutator&) { (void)SwitchTitleExtractor::loadKeys(path); }},
    {"RetroArchSettings", 300,
     just({{"retroarch.cfg", "savefile_directory = \"~/saves\"\r\nsavestate_directory = \":\\states\"\n"
                             "# comment\nsystem_directory = default\nsort_savefiles_enable = \"true\"\n"}}),
     [](const QString& path, Mutator&) {
         for (const OperatingSystem os : {OperatingSystem::Linux, OperatingSystem::Windows})
             (void)RetroArchConfigService::parseConfig(path, os);
     }},
    {"Databases", 20, database, startWithDatabase},
    {"Games", 1000, games, hashAsAnyConsole},
    {"PackedGames", 300, archives, hashAsAnyConsole},
    {"UpdatePackages", 200, archives, unpackAsUpdate},
    {"MusicTags", 300, tracks, [](const QString& path, Mutator&) { (void)readAudioTags(path); }},
    {"EmulatorOutput", 100,
     just({{"said.txt", "Loading...\r\n\xE2\x9C\x93 BIOS\n\n   \nError: no \"bios.bin\" in /roms\n"}}),
     printAsAnEmulator},
    {"UnsavedPlayTime", 200, unsavedPlayTime, startWithPreferences},
};

using MutatedFiles = testing::TestWithParam<Reader>;

// The samples are built once and every round damages a fresh copy of one of them. There is no
// check on the result itself: the test passes when the reader returns or throws `Error`. Another
// type of exception is not caught here, and a crash or a hang ends the run.
TEST_P(MutatedFiles, AreReadOrRefused) {
    const TestLibrary library;
    const Samples samples = GetParam().samples(library);
    runMutations(GetParam().rounds, [&](Mutator& mutator) {
        const auto [name, contents] = mutator.oneOf(samples);
        try {
            GetParam().read(library.writeRom(name, mutator.mutate(contents)), mutator);
        } catch (const Error&) {
        }
    });
}

// The empty first argument leaves out the prefix, so a test is called, for example,
// "MutatedFiles.AreReadOrRefused/Playlists".
INSTANTIATE_TEST_SUITE_P(, MutatedFiles, testing::ValuesIn(kReaders), testing::PrintToStringParamName());

TEST(OversizedFiles, AreNotReadAsPlaylistsOrIds) {
    const TestLibrary library;
    library.startLog();
    // A single round, just to get the `Mutator` that `scanFolderOf` asks for; nothing is mutated
    // here.
    runMutations(1, [&](Mutator& mutator) {
        for (const char* name : {"a.m3u", "a.steam", "a.psvita"}) {
            // 64 << 20 is 67,108,864 bytes. Growing the file by `resize` avoids building that
            // content in memory.
            ASSERT_TRUE(QFile::resize(library.writeRom(name), 64 << 20));
            scanFolderOf(library.roms(name), mutator);
            EXPECT_TRUE(library.log().contains(name + QString(": it is too large")));
        }
    });
}

} // namespace
} // namespace lb::test
