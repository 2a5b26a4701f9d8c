#include "audio/sfx_service.h"
#include "base/files.h"
#include "data/emulator_queries.h"
#include "data/json_config_service.h"
#include "data/rom_scan.h"
#include "data/system_catalogue.h"
#include "data/system_detection.h"
#include "i18n/localization_service.h"
#include "input/input_layer.h"
#include "library/game_service.h"
#include "library/providing_packages.h"
#include "library/retroarch_config_service.h"
#include "online/cloud/save_search.h"
#include "platform/processes.h"
#include "support/stub_emulator.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "support/virtual_display.h"

#include <QDir>
#include <QProcess>
#include <QtEndian>

#include <csignal>

namespace lb::test {
namespace {

// The smallest images that each emulator accepts as a game: a valid header and a loop that jumps to
// itself. None holds anything of a real game.

QByteArray& put(QByteArray& image, qsizetype offset, const QByteArray& bytes) {
    return image.replace(offset, bytes.size(), bytes);
}

template <class T>
QByteArray little(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}

template <class T>
QByteArray big(T value) {
    QByteArray bytes(sizeof(T), '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray snesImage() {
    QByteArray image(0x8000, '\0');
    put(image, 0, QByteArray::fromHex("80fe")); // BRA to itself, at $8000
    put(image, 0x7fc0, QByteArray("LANTERNBAY TEST").leftJustified(21, ' '));
    put(image, 0x7fd5, QByteArray::fromHex("20000800")); // LoROM, no chips, 256 kbit
    put(image, 0x7fea, little<quint16>(0x8000));         // native NMI
    return put(image, 0x7ffc, little<quint16>(0x8000));  // reset
}

QByteArray megaDriveImage() {
    QByteArray image(0x800, '\0');
    put(image, 0, big<quint32>(0xfffe00) + big<quint32>(0x200)); // stack, entry
    put(image, 0x100, "SEGA MEGA DRIVE LANTERNBAY");
    put(image, 0x1a0,
        big<quint32>(0) + big<quint32>(0x7ff) + big<quint32>(0xff0000) + big<quint32>(0xffffff));
    put(image, 0x1f0, "JUE");
    return put(image, 0x200, QByteArray::fromHex("60fe")); // BRA.S to itself
}

/// Declares battery memory at the odd bytes of $200000 to $203FFF, and writes "BL" to it at once.
QByteArray megaDriveSavingImage() {
    QByteArray image = megaDriveImage();
    put(image, 0x1b0, "RA\xf8\x20" + big<quint32>(0x200001) + big<quint32>(0x203fff));
    return put(image, 0x200,
               QByteArray::fromHex("13fc004200200001" // MOVE.B #'B', $200001
                                   "13fc004c00200003" // MOVE.B #'L', $200003
                                   "60fe"));          // BRA.S to itself
}

/// `region` is the high nibble of the header's last byte: 4 for the Master System, 7 for the Game Gear.
QByteArray segaEightBitImage(char region) {
    QByteArray image(0x8000, '\0');
    put(image, 0, QByteArray::fromHex("f318fe")); // DI, JR to itself
    put(image, 0x7ff0, "TMR SEGA");
    return put(image, 0x7fff, QByteArray(1, char(region << 4 | 0xc))); // 32 KB
}

/// The SG-1000 has no header: its code starts at the first byte.
QByteArray sg1000Image() {
    QByteArray image(0x8000, '\0');
    put(image, 0, QByteArray::fromHex("f318fe")); // DI, JR to itself
    return put(image, 0x100, "LANTERNBAY");
}

QByteArray pcEngineImage() {
    QByteArray image(0x2000, '\0');
    put(image, 0, QByteArray::fromHex("80fe"));         // BRA to itself, at $E000
    return put(image, 0x1ffe, little<quint16>(0xe000)); // reset
}

QByteArray nintendo64Image() {
    QByteArray image(0x100000, '\0');
    put(image, 0, QByteArray::fromHex("80371240") + QByteArray(4, '\0') + big<quint32>(0x80000400));
    put(image, 0x20, QByteArray("LANTERNBAY TEST").leftJustified(20, ' '));
    return put(image, 0x3b, "NLTE");
}

QByteArray atari2600Image() {
    QByteArray image(0x1000, '\0');
    put(image, 0, QByteArray::fromHex("4c00f0"));                                // JMP $F000
    return put(image, 0xffc, little<quint16>(0xf000) + little<quint16>(0xf000)); // reset, break
}

QByteArray msxImage() {
    QByteArray image(0x4000, '\0');
    put(image, 0, "AB" + little<quint16>(0x4010));        // cartridge with its start
    return put(image, 0x10, QByteArray::fromHex("18fe")); // JR to itself
}

QByteArray neoGeoPocketImage(bool colour) {
    QByteArray image(0x40000, '\0');
    put(image, 0, "COPYRIGHT BY SNK CORPORATION" + little<quint32>(0x200040));
    put(image, 0x23, QByteArray(1, colour ? '\x10' : '\0'));
    put(image, 0x24, "LANTERNBAY  ");
    return put(image, 0x40, QByteArray::fromHex("68fe")); // JR to itself
}

QByteArray nintendoDsImage() {
    QByteArray image(0x400, '\0');
    put(image, 0, "LANTERNBAY  LTST");
    const QByteArray arm9 = little<quint32>(0x200) + little<quint32>(0x2000000) + little<quint32>(0x2000000);
    const QByteArray arm7 = little<quint32>(0x204) + little<quint32>(0x37f8000) + little<quint32>(0x37f8000);
    put(image, 0x20, arm9 + little<quint32>(4) + arm7 + little<quint32>(4));
    put(image, 0x80, little<quint32>(0x400) + little<quint32>(0x4000));    // used and header sizes
    return put(image, 0x200, QByteArray::fromHex("feffffea").repeated(2)); // B to itself, for each CPU
}

QByteArray gameBoyImage() {
    QByteArray image(0x8000, '\0');
    put(image, 0x100, QByteArray::fromHex("0018fe")); // NOP, JR to itself
    return put(image, 0x134, "LANTERNBAY");
}

QByteArray gameBoyAdvanceImage() {
    QByteArray image(0x200, '\0');
    put(image, 0, QByteArray::fromHex("feffffea")); // B to itself
    put(image, 0xa0, "LANTERNBAY");
    return put(image, 0xb2, QByteArray::fromHex("96"));
}

QByteArray supervisionImage() {
    QByteArray image(0x8000, '\0');
    put(image, 0, QByteArray::fromHex("4c0080"));       // JMP $8000
    return put(image, 0x7ffc, little<quint16>(0x8000)); // reset
}

QByteArray amigaDiskImage() {
    return QByteArray("DOS").leftJustified(901120, '\0');
}

QByteArray jaguarImage() {
    QByteArray image(0x20000, '\0');
    put(image, 0x400, big<quint32>(0x4040404) + big<quint32>(0x802000)); // header, entry
    return put(image, 0x2000, QByteArray::fromHex("60fe"));              // BRA.S to itself
}

/// Writes "BL" to the first word of the cartridge's EEPROM at once: a command that allows writing, then the
/// write, each sent a bit at a time between strobes of the chip select.
QByteArray jaguarSavingImage() {
    const QByteArray select = QByteArray::fromHex("4a7900f15000"); // TST.W $F15000
    const auto bits = [](quint16 value, int count) {
        QByteArray code;
        for (int bit = count - 1; bit >= 0; --bit) {
            code += QByteArray::fromHex("33fc") + big<quint16>(value >> bit & 1) +
                    QByteArray::fromHex("00f14800");
            code += QByteArray::fromHex("4a7900f14800"); // TST.W $F14800, the clock
        }
        return code;
    };
    QByteArray image = jaguarImage();
    const QByteArray enable = bits(0b1'00'110000, 9);
    const QByteArray write = bits(0b1'01'000000, 9) + bits(0x424c, 16);
    return put(image, 0x2000, select + enable + select + write + select + QByteArray::fromHex("60fe"));
}

/// A 48K snapshot whose program counter points at a jump to itself.
QByteArray spectrumSnapshot() {
    QByteArray header(30, '\0');
    put(header, 6, little<quint16>(0x8000) + little<quint16>(0xff00)); // PC, SP
    put(header, 27, QByteArray::fromHex("010001"));                    // interrupts, mode 1
    QByteArray memory(0xc000, '\0');
    return header + put(memory, 0x4000, QByteArray::fromHex("18fe"));
}

struct DebianGame {
    const char* system;
    const char* file;
    QByteArray (*image)();
};

void PrintTo(const DebianGame& game, std::ostream* out) {
    *out << game.system;
}

// One system for each emulator route of the Linux defaults, and every system of the ones that did not
// start before; those that need a BIOS which no package ships are left out.
const DebianGame kGames[] = {
    {"snes", "Lantern.sfc", snesImage},
    {"sfc", "Lantern.sfc", snesImage},
    {"ds", "Lantern.nds", nintendoDsImage},
    {"pcengine", "Lantern.pce", pcEngineImage},
    {"tg16", "Lantern.pce", pcEngineImage},
    {"md", "Lantern.md", megaDriveImage},
    {"genesis", "Lantern.gen", megaDriveImage},
    {"sms", "Lantern.sms", [] { return segaEightBitImage(4); }},
    {"gg", "Lantern.gg", [] { return segaEightBitImage(7); }},
    {"n64", "Lantern.z64", nintendo64Image},
    {"2600", "Lantern.a26", atari2600Image},
    {"msx", "Lantern.rom", msxImage},
    {"msx2", "Lantern.rom", msxImage},
    {"ngp", "Lantern.ngp", [] { return neoGeoPocketImage(false); }},
    {"ngpc", "Lantern.ngc", [] { return neoGeoPocketImage(true); }},
    {"dos", "LANTERN.COM", [] { return QByteArray::fromHex("ebfe"); }},
    {"nes", "Lantern.nes", idleNesRom},
    {"gb", "Lantern.gb", gameBoyImage},
    {"gba", "Lantern.gba", gameBoyAdvanceImage},
    {"amiga", "Lantern.adf", amigaDiskImage},
    {"jag", "Lantern.j64", jaguarImage},
    {"zxspectrum", "Lantern.z80", spectrumSnapshot},
    {"wsv", "Lantern.sv", supervisionImage},
    {"sg1k", "Lantern.sg", sg1000Image},
    {"pico", "Lantern.md", megaDriveImage},
};

/// The processes whose arguments name `file`, by id.
QList<pid_t> processesWith(const QString& file) {
    QList<pid_t> found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        const pid_t pid = entry.toInt();
        QFile commandLine("/proc/" + entry + "/cmdline");
        if (pid > 0 && commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(file.toUtf8()))
            found.append(pid);
    }
    return found;
}

bool showsAWindow() {
    QProcess search;
    // By class: some emulators write their title in a form that a search by name misses.
    search.start("xdotool", {"search", "--onlyvisible", "--class", "."});
    return search.waitForFinished() && !search.readAllStandardOutput().trimmed().isEmpty();
}

/// The shipped definitions, a scanned library and Debian's own emulators, on a display of the test's own.
struct DebianEmulators : testing::TestWithParam<DebianGame> {
    DebianEmulators() {
        library.write("home/.config/retroarch/retroarch.cfg", "audio_driver = null\n");
        // On a virtual display vsync cannot be turned off, and BlastEm stops at a notice that says so.
        library.write("home/.config/blastem/blastem.cfg", "video {\n\tvsync on\n}\n");
        library.startLog();
    }

    ~DebianEmulators() override {
        for (const pid_t pid : processesWith(romPath))
            ::kill(pid, SIGKILL);
    }

    GameModel scannedGame(const DebianGame& game) {
        romPath = library.writeRom(QString(game.system) + '/' + game.file, game.image());
        const SystemModel system = SqliteService::getSystemByFolderName(game.system);
        const ScanRequest request{system,
                                  await(SqliteDatabaseService::getExistingSubdirectories({library.roms()}))};
        EXPECT_EQ(await(SqliteDatabaseService::scanSystemRoms(request)).added, 1);
        return GameService::getGameDetails(system, game.file).value();
    }

    /// Launches the game as the player does, waiting on the clock as a launch that goes wrong does.
    testing::AssertionResult launched(const SystemModel& system, const GameModel& game) {
        QCoro::Task<GameLaunchResult> launching = service.launchGame(&caller, system, game);
        if (!advanceUntil([&] { return launching.isReady(); }, 100ms, 60s))
            return testing::AssertionFailure() << "the launch did not end";
        const GameLaunchResult result = await(std::move(launching));
        if (!result.success)
            return testing::AssertionFailure() << result.title << ": " << result.message;
        return testing::AssertionSuccess();
    }

    VirtualDisplay display;
    TestLibrary library;
    FrozenClock frozen;
    LocalizationService texts;
    SfxService sounds;
    InputLayer screen{"screen", 0, {}};
    GameService service;
    QObject caller;
    QString romPath;
};

TEST_P(DebianEmulators, TheLinuxDefaultPlaysAGeneratedGameAndItsTimeLands) {
    const DebianGame& game = GetParam();
    const SystemModel system = SqliteService::getSystemByFolderName(game.system);
    const GameModel scanned = scannedGame(game);

    // A launch that goes wrong waits on the clock for the emulator's last word.
    QCoro::Task<GameLaunchResult> launching = service.launchGame(&caller, system, scanned);
    ASSERT_TRUE(advanceUntil([&] { return launching.isReady(); }, 100ms, 60s));
    const GameLaunchResult result = await(std::move(launching));
    ASSERT_TRUE(result.success) << result.title << ": " << result.message;
    ASSERT_TRUE(waitUntil(showsAWindow, 30s)) << library.log();
    // An emulator that refuses the game ends or shows no window within this time.
    ASSERT_FALSE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 3s)) << library.log();
    EXPECT_TRUE(showsAWindow());

    Clock::advance(10s);
    const GameModel played = GameService::getGameDetails(system, game.file).value();
    EXPECT_EQ(played.playTime, 10);
    EXPECT_TRUE(played.lastPlayed.isValid());
    EXPECT_FALSE(processesWith(romPath).isEmpty()) << "the emulator ended during play";
    service.endGameSession();
}

// DOSBox takes the program only as its first argument: after the options it is ignored, and DOSBox waits
// at its prompt, which looks like play. A program that returns at once tells the two apart.
TEST_F(DebianEmulators, DosBoxRunsTheProgramItIsGivenAndEndsWithIt) {
    const SystemModel system = SqliteService::getSystemByFolderName("dos");
    const GameModel scanned = scannedGame({"dos", "RETURN.COM", [] { return QByteArray::fromHex("c3"); }});

    QCoro::Task<GameLaunchResult> launching = service.launchGame(&caller, system, scanned);
    ASSERT_TRUE(advanceUntil([&] { return launching.isReady(); }, 100ms, 60s));
    const GameLaunchResult result = await(std::move(launching));
    ASSERT_TRUE(result.success) << result.title << ": " << result.message;
    EXPECT_TRUE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 30s)) << library.log();
    service.endGameSession();
}

/// What the cloud finds of the game's saves, in the folders that its definition names.
QStringList savesOf(const SystemModel& system, const GameModel& game) {
    const RetroArchConfigService retroArch;
    const LocalSaves saves = LocalSaves::find(prepareSaveSearch(game, system, OperatingSystem::Linux));
    QStringList paths;
    for (const QString& name : saves.files.keys())
        paths.append(saves.pathOf(name));
    return paths;
}

// BlastEm keeps battery memory in a folder named after the ROM, and writes it as it closes.
TEST_F(DebianEmulators, BlastEmWritesItsSaveWhereTheCloudLooksForIt) {
    const SystemModel system = SqliteService::getSystemByFolderName("md");
    const GameModel scanned = scannedGame({"md", "Lantern.md", megaDriveSavingImage});

    ASSERT_TRUE(launched(system, scanned));
    ASSERT_TRUE(waitUntil(showsAWindow, 30s)) << library.log();
    EXPECT_FALSE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 2s)) << library.log();
    // As the player closes it.
    for (const pid_t pid : processesWith(romPath))
        ::kill(pid, SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 30s));

    const QStringList saves = savesOf(system, scanned);
    ASSERT_THAT(saves, testing::ElementsAre(library.path("home/.local/share/blastem/Lantern/save.sram")));
    EXPECT_TRUE(readFile(saves.first()).startsWith("BL"));
    service.endGameSession();
}

// Virtual Jaguar names a cartridge's EEPROM by the CRC-32 of the ROM file, and writes it when the game does.
TEST_F(DebianEmulators, VirtualJaguarWritesItsSaveWhereTheCloudLooksForIt) {
    // It never makes the folder: without one, it saves nothing.
    const QDir folder(library.path("home/.local/share/virtualjaguar/eeproms"));
    createFolder(folder.path());
    const SystemModel system = SqliteService::getSystemByFolderName("jag");
    const GameModel scanned = scannedGame({"jag", "Lantern.j64", jaguarSavingImage});

    ASSERT_TRUE(launched(system, scanned));
    const auto written = [&] { return folder.entryInfoList(QDir::Files | QDir::NoDotAndDotDot); };
    ASSERT_TRUE(waitUntil([&] { return !written().isEmpty() && written().first().size() > 0; }, 30s))
        << library.log();
    ASSERT_EQ(written().size(), 1);
    EXPECT_THAT(savesOf(system, scanned), testing::ElementsAre(written().first().filePath()));
    EXPECT_TRUE(readFile(written().first().filePath()).startsWith("BL"));
    service.endGameSession();
}

TEST(DebianPackages, EveryLinuxDefaultThatIsInstalledHereNamesItsPackage) {
    const TestLibrary library;
    QStringList checked;
    for (const auto& [system, emulators] : JsonConfigService::loadSystems().systems) {
        const auto chosen =
            SqliteService::getDefaultEmulatorForSystem(system.folderName, OperatingSystem::Linux);
        const auto entry = std::ranges::find(emulators, chosen.value_or(CoreEmulatorModel{}).uniqueId,
                                             &EmulatorDefinition::uniqueId);
        if (entry == emulators.end())
            continue;
        const QString program = entry->platforms["linux"].toMap()["executable"].toString();
        const bool installed =
            chosen->isStandalone
                ? !Processes::findExecutable(program, OperatingSystem::Linux).isEmpty()
                : QFile::exists("/usr/lib/x86_64-linux-gnu/libretro/" + chosen->coreFilename);
        const QString name = chosen->isStandalone ? program : chosen->coreFilename;
        if (installed) {
            EXPECT_FALSE(providingPackageNote(name, OperatingSystem::Linux).isEmpty()) << name;
            checked.append(system.folderName);
        }
    }
    // The test packages bring the defaults of at least these.
    EXPECT_THAT(checked,
                testing::IsSupersetOf({"snes", "ds", "md", "n64", "2600", "msx", "ngp", "dos", "jag"}));
}

INSTANTIATE_TEST_SUITE_P(Debian, DebianEmulators, testing::ValuesIn(kGames),
                         [](const testing::TestParamInfo<DebianGame>& info) {
                             return "system_" + std::string(info.param.system);
                         });

} // namespace
} // namespace lb::test
