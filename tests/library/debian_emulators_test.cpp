#include "audio/sfx_service.h"
#include "base/files.h"
#include "data/emulator_choice.h"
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
#include "support/archive_files.h"
#include "support/stub_emulator.h"
#include "support/test_library.h"
#include "support/test_support.h"
#include "support/virtual_display.h"

#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtEndian>

#include <csignal>
#include <functional>
#include <unistd.h>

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

/// 64 KB, so that the Sega mapper, and with it the cartridge's RAM, is there. Turns the RAM on and writes
/// "BL" to it at once.
QByteArray gameGearSavingImage() {
    QByteArray image = segaEightBitImage(7).leftJustified(0x10000, '\0');
    put(image, 0x7fff, "\x7e"); // 64 KB
    return put(image, 0,
               QByteArray::fromHex("f3"         // DI
                                   "3e0832fcff" // LD A, 8; LD ($FFFC), A: the RAM in place of bank 2
                                   "3e42320080" // LD A, 'B'; LD ($8000), A
                                   "3e4c320180" // LD A, 'L'; LD ($8001), A
                                   "18fe"));    // JR to itself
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

/// The live processes other than this one for which `matches` holds of their folder in /proc, by id.
QList<pid_t> processesWhere(const std::function<bool(const QString& folder)>& matches) {
    QList<pid_t> found;
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        const pid_t pid = entry.toInt();
        if (pid > 0 && pid != ::getpid() && matches("/proc/" + entry))
            found.append(pid);
    }
    return found;
}

/// The processes whose arguments name `file`, by id. None for an empty name, which every one would match.
QList<pid_t> processesWith(const QString& file) {
    if (file.isEmpty())
        return {};
    return processesWhere([name = file.toUtf8()](const QString& folder) {
        QFile commandLine(folder + "/cmdline");
        return commandLine.open(QIODevice::ReadOnly) && commandLine.readAll().contains(name);
    });
}

/// The processes with a thread at work in `folder` or below it, by id. A thread that has ended has no working
/// folder, and one of a process in its exit may end before the others: its arguments then read empty.
QList<pid_t> processesIn(const QString& folder) {
    return processesWhere([within = folder + '/'](const QString& process) {
        const QStringList threads = QDir(process + "/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        return std::ranges::any_of(threads, [&](const QString& thread) {
            return (QFile::symLinkTarget(process + "/task/" + thread + "/cwd") + '/').startsWith(within);
        });
    });
}

bool showsAWindow() {
    QProcess search;
    // By class: some emulators write their title in a form that a search by name misses.
    search.start("xdotool", {"search", "--onlyvisible", "--class", "."});
    return search.waitForFinished() && !search.readAllStandardOutput().trimmed().isEmpty();
}

/// The shipped definitions, a scanned library and Debian's own emulators, on a display of the test's own.
struct DebianLibrary {
    DebianLibrary() {
        library.write("home/.config/retroarch/retroarch.cfg", "audio_driver = null\n");
        // On a virtual display vsync cannot be turned off, and BlastEm stops at a notice that says so.
        library.write("home/.config/blastem/blastem.cfg", "video {\n\tvsync on\n}\n");
        library.startLog();
    }

    // Each emulator leads a process group of its own, and what it starts is in that group: RetroArch's
    // xdg-screensaver names no game and outlives it by seconds. An emulator that is ending names none
    // either, once its arguments read empty. All of them work in the sandbox, and are gone before it and
    // the display are.
    ~DebianLibrary() {
        const QString sandbox = QDir(library.path()).canonicalPath();
        const auto left = [&] { return processesWith(romPath) + processesIn(sandbox); };
        for (const pid_t pid : left()) {
            const pid_t group = ::getpgid(pid);
            ::kill(group > 1 && group != ::getpgrp() ? -group : pid, SIGKILL);
        }
        EXPECT_TRUE(waitUntil([&] { return left().isEmpty(); }, 10s)) << "left behind: " << left().size();
    }

    GameModel scannedGame(const DebianGame& game) {
        romPath = library.writeRom(QString(game.system) + '/' + game.file, game.image());
        const SystemModel system = SqliteService::getSystemByFolderName(game.system);
        const ScanRequest request{system,
                                  await(SqliteDatabaseService::getExistingSubdirectories({library.roms()}))};
        EXPECT_EQ(await(SqliteDatabaseService::scanSystemRoms(request)).added, 1);
        return GameService::getGameDetails(system, QFileInfo(romPath).fileName()).value();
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

// A window of the emulator under test is closed by anything that reaches its display.
TEST(VirtualDisplay, OnlyTheProgramsThatTheTestStartsReachIt) {
    const VirtualDisplay display;
    const auto reaches = [](const QProcessEnvironment& environment) {
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start("xdotool", {"getdisplaygeometry"});
        return query.waitForFinished() && query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0;
    };
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    EXPECT_TRUE(reaches(environment));
    environment.remove("XAUTHORITY");
    EXPECT_FALSE(reaches(environment));
}

struct DebianEmulators : testing::TestWithParam<DebianGame>, DebianLibrary {};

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

// Mednafen names a save after the ROM and the digest of its contents, and writes it as it closes.
TEST_F(DebianEmulators, MednafenWritesItsSaveWhereTheCloudLooksForIt) {
    const SystemModel system = SqliteService::getSystemByFolderName("gg");
    const GameModel scanned = scannedGame({"gg", "Lantern.gg", gameGearSavingImage});

    ASSERT_TRUE(launched(system, scanned));
    // Its window shows once the game is loaded; a game ended before that has had no time to save.
    ASSERT_TRUE(waitUntil(showsAWindow, 30s)) << library.log();
    EXPECT_FALSE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 3s)) << library.log();
    for (const pid_t pid : processesWith(romPath))
        ::kill(pid, SIGTERM);
    ASSERT_TRUE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 30s));

    const QDir folder(library.path("home/.mednafen/sav"));
    const QFileInfoList written = folder.entryInfoList({"Lantern.*"}, QDir::Files);
    ASSERT_EQ(written.size(), 1) << library.log();
    EXPECT_THAT(savesOf(system, scanned), testing::ElementsAre(written.first().filePath()));
    EXPECT_TRUE(readFile(written.first().filePath()).startsWith("BL"));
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

/// A 28 KB cartridge with flash memory behind its RAM, as a few homebrew games have. Each bank asks the
/// cartridge to copy its RAM to the flash: RAM's last byte set to 2, then a read of the flash hotspot.
QByteArray atari2600FlashImage() {
    QByteArray bank(0x1000, '\0');
    put(bank, 0x200, QByteArray::fromHex("a9028dfff0adf4ff4c0bf2"));     // LDA #2, STA $F0FF, LDA $FFF4, JMP
    put(bank, 0xffc, little<quint16>(0xf200) + little<quint16>(0xf200)); // reset, break
    return bank.repeated(7);
}

/// A raw CD of 2352-byte sectors in mode 2, whose ISO 9660 volume holds a SYSTEM.CNF that boots a
/// PS-X EXE: a jump to itself at 0x80010000.
QByteArray playStationDisc() {
    const auto both16 = [](quint16 value) { return little(value) + big(value); };
    const auto both32 = [](quint32 value) { return little(value) + big(value); };
    const auto entry = [&](const QByteArray& name, quint32 sector, quint32 size, bool folder) {
        QByteArray record = QByteArray(2, '\0') + both32(sector) + both32(size) + QByteArray(7, '\0') +
                            char(folder ? 2 : 0) + QByteArray(2, '\0') + both16(1) + char(name.size()) + name;
        record.resize(record.size() + record.size() % 2);
        record[0] = char(record.size());
        return record;
    };
    const QByteArray config = "BOOT = cdrom:\\LANTERN.EXE;1\r\nTCB = 4\r\nEVENT = 10\r\nSTACK = 801FFFF0\r\n";
    QByteArray program(0x1000, '\0');
    put(program, 0, "PS-X EXE");
    put(program, 0x10,
        little<quint32>(0x80010000) + little<quint32>(0) + little<quint32>(0x80010000) +
            little<quint32>(0x800)); // entry, gp, load address, size
    put(program, 0x30, little<quint32>(0x801ffff0));
    put(program, 0x800, little<quint32>(0x08004000)); // J 0x80010000, and a NOP behind it

    QByteArray volume(0x800, '\0');
    put(volume, 0,
        "\x01"
        "CD001\x01");
    put(volume, 8,
        QByteArray("PLAYSTATION").leftJustified(32, ' ') + QByteArray("LANTERN").leftJustified(32, ' '));
    put(volume, 80, both32(22));
    put(volume, 120, both16(1) + both16(1) + both16(0x800));
    put(volume, 156, entry(QByteArray(1, '\0'), 18, 0x800, true));
    volume[881] = 1;
    const QByteArray root = entry(QByteArray(1, '\0'), 18, 0x800, true) + entry("\x01", 18, 0x800, true) +
                            entry("SYSTEM.CNF;1", 19, quint32(config.size()), false) +
                            entry("LANTERN.EXE;1", 20, quint32(program.size()), false);

    const QList<QByteArray> sectors = QList<QByteArray>(16)
                                      << volume
                                      << "\xff"
                                         "CD001\x01"
                                      << root << config << program.left(0x800) << program.mid(0x800);
    QByteArray disc;
    for (qsizetype index = 0; index < sectors.size(); ++index) {
        const auto bcd = [](qsizetype value) { return char(value / 10 << 4 | value % 10); };
        const qsizetype frame = index + 150;
        disc += QByteArray::fromHex("00ffffffffffffffffffff00") + bcd(frame / 4500) + bcd(frame / 75 % 60) +
                bcd(frame % 75) + '\x02' + QByteArray::fromHex("0000080000000800") +
                sectors[index].leftJustified(0x800, '\0') + QByteArray(280, '\0');
    }
    return disc;
}

/// A set for a poker machine whose settings live in battery-backed RAM, with its files' names and sizes;
/// its program is a jump to itself.
QByteArray arcadeSet() {
    const QTemporaryDir folder;
    return readFile(writeArchive(folder.filePath("set.zip"),
                                 {{"norautrh.bin", QByteArray::fromHex("18fe").leftJustified(0x2000, '\0')},
                                  {"club250.bin", QByteArray(0x1000, '\0')}}));
}

struct EmulatorSave {
    DebianGame game;
    /// Played by the system's Linux default when empty.
    const char* emulator;
    /// Written in the home folder before the launch, with "{HOME}" filled in.
    const char* settingsFile;
    const char* settings;
    /// Where, in the home folder, the emulator was seen to write the game's save.
    const char* save;
};

void PrintTo(const EmulatorSave& save, std::ostream* out) {
    *out << save.game.system;
}

// What a first start of PCSX-R's window writes, without which it refuses to start without its window.
constexpr auto kPcsxrSettings = R"(Bios = HLE
Gpu = libpeopsxgl.so
Spu = libDFSound.so
Cdr = libDFCdrom.so
Sio1 = libBladeSio1.so
Net = Disabled
Pad1 = libDFInput.so
Pad2 = libDFInput.so
Mcd1 = {HOME}/.pcsxr/memcards/card1.mcd
Mcd2 = {HOME}/.pcsxr/memcards/card2.mcd
BiosDir = {HOME}/.pcsxr/bios/
PluginsDir = {HOME}/.pcsxr/plugins/
)";

// Stella writes the flash as the game asks, and PCSX-R formats its memory cards as it starts. MAME writes
// battery-backed RAM as it ends: here after ten seconds, which also passes over its notice about the
// set's unknown checksums, as a player's key would.
const EmulatorSave kSaves[] = {
    {{"2600", "Lantern.a26", atari2600FlashImage},
     nullptr,
     nullptr,
     nullptr,
     ".config/stella/nvram/Lantern_flash.dat"},
    {{"psx", "Lantern.bin", playStationDisc},
     "psx.standalone.pcsxr",
     ".pcsxr/pcsxr.cfg",
     kPcsxrSettings,
     ".pcsxr/memcards/card1.mcd"},
    {{"mame", "norautrh.zip", arcadeSet},
     nullptr,
     ".mame/norautrh.ini",
     "seconds_to_run 10\n",
     ".mame/nvram/norautrh/nvram"},
};

struct DebianEmulatorSaves : testing::TestWithParam<EmulatorSave>, DebianLibrary {};

TEST_P(DebianEmulatorSaves, TheSaveLandsInAFolderOfTheDefinitionAndTheCloudFindsIt) {
    const EmulatorSave& save = GetParam();
    const SystemModel system = SqliteService::getSystemByFolderName(save.game.system);
    if (save.settingsFile)
        library.write(QString("home/") + save.settingsFile,
                      QString(save.settings).replace("{HOME}", library.path("home")).toUtf8());
    if (save.emulator)
        SqliteService::setDefaultStandaloneEmulator(system.id, save.emulator, OperatingSystem::Linux);
    const GameModel scanned = scannedGame(save.game);

    QCoro::Task<GameLaunchResult> launching = service.launchGame(&caller, system, scanned);
    ASSERT_TRUE(advanceUntil([&] { return launching.isReady(); }, 100ms, 60s));
    const GameLaunchResult result = await(std::move(launching));
    ASSERT_TRUE(result.success) << result.title << ": " << result.message;
    // An emulator that refuses the game ends within this time; MAME ends on its own only later.
    ASSERT_FALSE(waitUntil([&] { return processesWith(romPath).isEmpty(); }, 3s)) << library.log();
    const QString path = library.path(QString("home/") + save.save);
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(path).size() > 0; }, 40s)) << library.log();

    RetroArchConfigService retroArch(OperatingSystem::Linux);
    const LocalSaves found = LocalSaves::find(prepareSaveSearch(scanned, system, OperatingSystem::Linux));
    EXPECT_TRUE(std::ranges::any_of(found.folders, [&](const QString& folder) {
        return path.startsWith(folder + '/');
    })) << found.folders.values().join(", ").toStdString();
    QStringList paths;
    for (const QString& name : found.files.keys())
        paths.append(found.pathOf(name));
    EXPECT_THAT(paths, testing::Contains(path));
    service.endGameSession();
}

INSTANTIATE_TEST_SUITE_P(Debian, DebianEmulatorSaves, testing::ValuesIn(kSaves),
                         [](const testing::TestParamInfo<EmulatorSave>& info) {
                             return "system_" + std::string(info.param.game.system);
                         });

/// Text in the files of an AGI game is hidden under this key.
QByteArray agiEncrypted(const QByteArray& text) {
    const QByteArray key = "Avis Durgan";
    QByteArray hidden = text;
    for (qsizetype index = 0; index < hidden.size(); ++index)
        hidden[index] = char(hidden[index] ^ key[index % key.size()]);
    return hidden;
}

/// The files of an AGI game, with the ones of no use left empty. Its first logic names a description with
/// set.simple, so that save.game saves under it without asking, and does so once.
QList<std::pair<QString, QByteArray>> agiGame() {
    const QByteArray code = QByteArray::fromHex("78"             // accept.input
                                                "fffd07c8ff0800" // if (!isset(f200)) {
                                                "0cc8"           // set(f200)
                                                "720001"         // set.string(s0, m1)
                                                "aa00"           // set.simple(s0)
                                                "7d"             // save.game }
                                                "00");           // return
    const QByteArray text = QByteArrayLiteral("Lantern\0");
    const QByteArray messages = '\x01' + little<quint16>(quint16(text.size() + 2)) + little<quint16>(4) +
                                agiEncrypted(text + QByteArray(2, '\0'));
    const QByteArray logic = little<quint16>(quint16(code.size())) + code + messages;
    const QByteArray missing = QByteArray::fromHex("ffffff");
    return {{"LOGDIR", QByteArray(3, '\0')},
            {"PICDIR", missing},
            {"VIEWDIR", missing},
            {"SNDDIR", missing},
            {"VOL.0", QByteArray::fromHex("123400") + little<quint16>(quint16(logic.size())) + logic},
            {"WORDS.TOK", QByteArray(52, '\0')},
            {"OBJECT", agiEncrypted(QByteArray::fromHex("0300100000003f00"))}};
}

// ScummVM saves under the id of the game it detects, "agi-fanmade" for every AGI game that it does not
// know, and a number: nothing of the name of the file in the library, which names that id.
TEST_F(DebianEmulators, ScummVmSavesInTheFolderOfTheDefinition) {
    for (const auto& [name, contents] : agiGame())
        library.writeRom("scummvm/Lantern/" + name, contents);
    const SystemModel system = SqliteService::getSystemByFolderName("scummvm");
    const GameModel scanned =
        scannedGame({"scummvm", "Lantern/Lantern.scummvm", [] { return QByteArray("agi-fanmade\n"); }});
    const QString folder = QFileInfo(romPath).path();
    const auto stop = qScopeGuard([&] {
        for (const pid_t pid : processesWith(folder))
            ::kill(pid, SIGKILL);
    });

    QCoro::Task<GameLaunchResult> launching = service.launchGame(&caller, system, scanned);
    ASSERT_TRUE(advanceUntil([&] { return launching.isReady(); }, 100ms, 60s));
    const GameLaunchResult result = await(std::move(launching));
    ASSERT_TRUE(result.success) << result.title << ": " << result.message;
    const QString save = library.path("home/.local/share/scummvm/saves/agi-fanmade.001");
    ASSERT_TRUE(waitUntil([&] { return QFileInfo(save).size() > 0; }, 40s)) << library.log();
    EXPECT_FALSE(processesWith(folder).isEmpty()) << "the emulator ended during play";

    RetroArchConfigService retroArch(OperatingSystem::Linux);
    const LocalSaves found = LocalSaves::find(prepareSaveSearch(scanned, system, OperatingSystem::Linux));
    EXPECT_THAT(found.folders.values(), testing::Contains(QFileInfo(save).path()));
    EXPECT_THAT(found.files.keys(), testing::ElementsAre("saves/agi-fanmade.001"));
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
