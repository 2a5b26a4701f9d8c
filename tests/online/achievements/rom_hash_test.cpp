/*
 * Compares the hash computed for a game with the MD5 of the bytes that should count for its
 * system. The tests build small files from repeatable noise, place them plainly or in archives,
 * and pass them through `hashOf`, which runs the hash service. An empty string stands for no hash.
 * The later tests cover storing the hash in the database and files that are damaged, oversized or
 * misleading.
 */
#include "base/files.h"
#include "online/achievements/retro_achievements_hash_service.h"
#include "support/achievements_server.h"
#include "support/archive_files.h"
#include "support/test_library.h"
#include "support/test_support.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>

namespace lb::test {
namespace {

QString md5(const QByteArray& bytes) {
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// The size is also the seed, so the same size gives the same bytes in every run and a failure can
// be repeated.
QByteArray noise(int size) {
    QRandomGenerator random(size);
    QByteArray bytes(size, 0);
    for (char& byte : bytes)
        byte = static_cast<char>(random.generate());
    return bytes;
}

// The length has to be a multiple of `groupSize`, or the last step would run past the end. For
// example, 80 37 12 40 becomes 37 80 40 12 in groups of two and 40 12 37 80 in groups of four.
QByteArray reversedInGroups(QByteArray bytes, int groupSize) {
    for (auto group = bytes.begin(); group != bytes.end(); group += groupSize)
        std::reverse(group, group + groupSize);
    return bytes;
}

// Both replacements put four bytes in place of four, so the header stays 512 bytes long and what
// follows it starts at 0x200.
QByteArray flashCartridgeHeader() {
    return noise(512)
        .replace(0, 4, QByteArray::fromHex("2e0000ea"))
        .replace(0xB0, 4, QByteArray::fromHex("44469600"));
}

class RomHash : public testing::Test {
protected:
    static QString hashOf(const QString& folder, const QString& path) {
        const GameModel game{.romname = "Game", .romPath = path, .systemFolderName = folder};
        QCoro::Task<QString> task = RetroAchievementsHashService::generateHashForGame(game);
        // Moved on after the task has started and before it is awaited, so that a pause the task
        // takes at its beginning is already over.
        Clock::advance(500ms);
        return await(std::move(task));
    }

    TestLibrary library;
    const QByteArray rom = noise(32768);
};

} // namespace

TEST_F(RomHash, FollowsEachSystemsRuleInFilesAndArchives) {
    // `folders` lists system folders separated by spaces, `file` is what lies on disk, and
    // `hashed` is the part or form of it whose MD5 is expected.
    struct Case {
        QString folders;
        QByteArray file;
        QByteArray hashed;
    };
    const QByteArray bigEndian = QByteArray::fromHex("80371240") + rom;
    // A DS game counts by its header, the code of both processors and its icon.
    QByteArray ds = rom;
    // The pairs are an offset in the header and the value written there: code at 0x1000 with 0x300
    // bytes, code at 0x2000 with 0x100 bytes, and the icon at 0x3000.
    for (const auto& [at, value] :
         {std::pair{0x20, 0x1000}, {0x2C, 0x300}, {0x30, 0x2000}, {0x3C, 0x100}, {0x68, 0x3000}})
        qToLittleEndian<qint32>(value, ds.data() + at);
    // 0x160 + 0x300 + 0x100 + 0xA00 makes 0xF60, or 3936 bytes out of 32768. A change elsewhere in
    // the file does not alter the hash.
    const QByteArray dsParts =
        ds.left(0x160) + ds.mid(0x1000, 0x300) + ds.mid(0x2000, 0x100) + ds.mid(0x3000, 0xA00);

    // A system can appear with and without a header in front of its game, and both must give the
    // same hash. The three "n64" rows hold one game in three byte orders. For "ard" the line
    // endings are unified and a missing last one is added.
    const QList<Case> cases{
        {"gb gbc gba vb ngp ngpc 32x sms mark3 wasm4 md genesis jag ws wsc chf vect mo2 intv cv 2600 sg1k "
         "duck "
         "wsv gg mini nes snes 7800 lynx zxspectrum",
         rom, rom},
        {"nes fc", QByteArray("NES\x1a").leftJustified(16, 0) + rom, rom},
        {"fc fds", QByteArray("FDS\x1a").leftJustified(16, 0) + rom, rom},
        {"snes sfc satellaview", noise(512) + rom, rom},
        {"7800", QByteArray("\1ATARI7800").leftJustified(128, 0) + rom, rom},
        {"lynx", QByteArray("LYNX").leftJustified(64, 0) + rom, rom},
        {"n64", bigEndian, bigEndian},
        {"n64", reversedInGroups(bigEndian, 2), bigEndian},
        {"n64", reversedInGroups(bigEndian, 4), bigEndian},
        {"ard", ":100000\r\n:00000001FF", ":100000\n:00000001FF\n"},
        {"ds dsi", ds, dsParts},
        {"ds", flashCartridgeHeader() + ds, dsParts},
    };
    for (const Case& each : cases)
        for (const QString& folder : each.folders.split(' '))
            for (const QString& path : {library.writeRom("Pokémon.rom", each.file),
                                        writeArchive(library.roms("a.ZIP"), {{"game.rom", each.file}}),
                                        writeArchive(library.roms("a.7z"), {{"game.rom", each.file}})})
                EXPECT_EQ(hashOf(folder, path), md5(each.hashed)) << qPrintable(folder + " " + path);

    // For these systems the name of the file without its extension counts, and not its contents,
    // so the same hash is expected in each folder.
    for (const QString& folder :
         QString("arc fbneo neogeo naomi naomi2 naomigd aw cps1 cps2 cps3 mame").split(' '))
        EXPECT_EQ(hashOf(folder, library.writeRom(folder + "/foo.zip")), "acbd18db4cc2f85cedef654fccc4a4d8");
}

TEST_F(RomHash, PicksTheGameInAnArchiveAndNeverWritesWhereItsNameSays) {
    const QString outside = library.path("escaped.gb");
    // The manual is the biggest entry but no game, and "tiny.gb" is a game of one byte, so neither
    // the size nor the extension alone leads to the right one. The chosen entry's name climbs out
    // of the folder, to a path that must stay unused.
    const QString path = writeArchive(
        library.roms("a.zip"), {{"manual.pdf", noise(90000)}, {"../../.." + outside, rom}, {"tiny.gb", "x"}});
    EXPECT_EQ(hashOf("gb", path), md5(rom));
    EXPECT_FALSE(QFile::exists(outside));
}

TEST_F(RomHash, IsStoredWithItsGameIdAndNotWorkedOutAgain) {
    // Listed in upper case, while the service gives lower case, so the id is found only if the
    // comparison ignores case.
    AchievementsServer::listGame(42, "Fern Valley", 4, md5("rom").toUpper());
    const QString path = library.addGame("gb", "Fern.gb");
    EXPECT_EQ(hashOf("gb", path), md5("rom"));
    EXPECT_EQ(library.count("user_roms WHERE id_ra = 42"), 1);

    // The contents change but the old hash comes back, which shows that it was taken from the
    // database.
    library.writeRom("gb/Fern.gb", "changed");
    EXPECT_EQ(hashOf("gb", path), md5("rom"));
}

TEST_F(RomHash, GivesNoneForWhatCannotBeHashed) {
    library.startLog();
    const QString huge = library.writeRom("huge.gba");
    // One byte more than 512 MiB.
    ASSERT_TRUE(QFile::resize(huge, 536'870'913));

    const QByteArray zip = readFile(writeArchive(library.roms("good.zip"), {{"a.gb", rom}}));
    QByteArray damaged = zip;
    // Noise hardly compresses, so byte 5000 lies within the packed game. Flipping its bits leaves
    // the archive's structure readable while the contents no longer match their checksum.
    damaged[5000] = static_cast<char>(~damaged[5000]);
    QByteArray bomb = zip;
    // A ZIP file states the unpacked size twice: 22 bytes into the local header, which starts the
    // file, and 24 bytes into the entry of the central directory. Both are changed so that they
    // agree on a size one byte above 512 MiB.
    for (const qsizetype sizeField : {qsizetype{22}, bomb.lastIndexOf("PK\1\2") + 24})
        qToLittleEndian<qint32>(536'870'913, bomb.data() + sizeField);

    for (const QString& path :
         {library.roms("missing.gb"), huge, library.writeRom("text.zip", "no archive"),
          library.writeRom("damaged.zip", damaged), library.writeRom("bomb.zip", bomb),
          writeArchive(library.roms("empty.zip"), {}), library.writeRom("loop.m3u", "loop.m3u")})
        EXPECT_EQ(hashOf("gb", path), "") << qPrintable(path);
    // Seven paths give no hash, yet five messages are expected, so not every one of them counts as
    // an error.
    EXPECT_EQ(library.log().count("Error generating the RA hash of Game"), 5);
    EXPECT_TRUE(library.log().contains("The game in the archive is too large"));
}

TEST_F(RomHash, SurvivesTheFilesThatCrashTheLibrary) {
    // Five bytes, where the header alone would take sixteen.
    EXPECT_EQ(hashOf("nes", library.writeRom("cut.nes", "NES\x1a.")), "");
    EXPECT_EQ(hashOf("7800", library.writeRom("cut.a78", "\1ATARI7800 and no more")), "");
    QByteArray sizesThatWrap = rom;
    // Added in 32 bits, the two sizes wrap round: 0x7FFFFFFF + 0x80000011 is 0x100000010, which
    // leaves 0x10. A check on the sum alone would take them for 16 bytes.
    qToLittleEndian<quint32>(0x7FFF'FFFF, sizesThatWrap.data() + 0x2C);
    qToLittleEndian<quint32>(0x8000'0011, sizesThatWrap.data() + 0x3C);
    for (const QByteArray& file : {sizesThatWrap, QByteArray(flashCartridgeHeader() + sizesThatWrap)})
        EXPECT_EQ(hashOf("ds", library.writeRom("a.nds", file)), "");
    // The playlist leads to a device that never ends, so reading it to its end would not return.
    EXPECT_EQ(hashOf("psx", library.writeRom("endless.m3u", "/dev/zero")), "");
    const QByteArray unclosedName = "3\n1 0 4 2352 \"" + rom;
    EXPECT_EQ(hashOf("dreamcast", library.writeRom("a.gdi", unclosedName)), md5(unclosedName));
}

} // namespace lb::test
