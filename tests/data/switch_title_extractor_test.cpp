/*
 * Feeds made-up Switch packages and cards to the title extractor and to the ROM scan that uses it.
 * Keys come from a text file and are loaded first, since reading a title id needs them; the scan
 * finds that file in the user data folder. Input that cannot be read gives an empty result.
 */
#include "data/rom_scan.h"
#include "data/switch_title_extractor.h"
#include "data/system_catalogue.h"
#include "support/switch_files.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using Files = QList<std::pair<QByteArray, QByteArray>>;

struct SwitchTitles : testing::Test {
    const QByteArray package = switchPackage();
    // Another entry comes first and the lines end in CRLF, so the reader must pick header_key by
    // name and drop the carriage return.
    const QByteArray keyLines = "other_key = 00\r\nheader_key = " + kMadeUpKey.toHex() + "\r\n";
    TestLibrary library;
};

TEST_F(SwitchTitles, ReadsTheProgramsIdFromBothContainers) {
    const auto keys = SwitchTitleExtractor::loadKeys(library.write("prod.keys", keyLines));
    ASSERT_TRUE(keys);

    // Only the last extension is cut from the title name, so the dot in v1.2 stays. The
    // extension's case does not matter.
    for (const auto& [name, bytes] : Files{{"Quest v1.2.NSP", package}, {"Quest v1.2.xci", switchCard()}}) {
        const auto info = SwitchTitleExtractor::extractGameInfo(library.write(name, bytes), *keys);
        ASSERT_TRUE(info) << name.data();
        EXPECT_EQ(info->titleId, "0100ABCD00010000");
        EXPECT_EQ(info->titleName, "Quest v1.2");
        EXPECT_EQ(info->containerKind, QString(name.right(3).toUpper()));
    }
}

TEST_F(SwitchTitles, TheScanStoresTheIdOnceTheUserSuppliesAKey) {
    library.writeRom("switch/Quest.nsp", package);
    const ScanRequest request{SqliteService::getSystemByFolderName("switch"),
                              await(SqliteDatabaseService::getExistingSubdirectories({library.roms()}))};
    await(SqliteDatabaseService::scanSystemRoms(request));
    EXPECT_EQ(TestLibrary::count("user_roms WHERE title_id IS NULL"), 1);

    // The second scan fills in the row that the first one stored without an id.
    library.write("app/user-data/prod.keys", keyLines);
    await(SqliteDatabaseService::scanSystemRoms(request));
    EXPECT_EQ(TestLibrary::count("user_roms WHERE title_id = '0100ABCD00010000' AND title_name = 'Quest'"),
              1);
}

TEST_F(SwitchTitles, GivesNothingWithoutTheRightKeyOrForADamagedFile) {
    EXPECT_FALSE(SwitchTitleExtractor::loadKeys(library.path("missing.keys")));
    EXPECT_FALSE(SwitchTitleExtractor::loadKeys(library.write("short.keys", "header_key = 1234")));
    EXPECT_FALSE(
        SwitchTitleExtractor::extractGameInfo(library.write("a.nsp", package), {kMadeUpKey.toUpper()}));

    // In turn: a wrong extension, a package named as a card, a package cut to 768 bytes, a valid
    // tag followed by 0xff bytes, and an empty file.
    const Files damaged{{"b.zip", package},
                        {"c.xci", package},
                        {"d.nsp", package.left(0x300)},
                        {"e.nsp", "PFS0" + QByteArray(0x100, '\xff')},
                        {"f.nsp", {}}};
    for (const auto& [name, bytes] : damaged)
        EXPECT_FALSE(SwitchTitleExtractor::extractGameInfo(library.write(name, bytes), {kMadeUpKey}))
            << name.data();
}

} // namespace
} // namespace lb::test
