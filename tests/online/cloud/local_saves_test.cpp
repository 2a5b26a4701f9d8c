/*
 * Tests which local files count as a game's saves and under which names they are listed. SaveOwner
 * judges a label, which stands for a save folder, and a path below it, by the ROM's name or by an
 * id taken from the ROM's contents or file name. LocalSaves::find() resolves folder templates
 * against a SaveEnvironment and lists the owned files as label/path. pathOf() leads such a name
 * back to a local path, or to an empty string when the name is not one of the game's. The
 * sandbox's files must be written before find() looks for them.
 */
#include "online/cloud/local_saves.h"
#include "support/test_support.h"

namespace lb::test {
namespace {

using testing::ElementsAre;

// Each piece overwrites as many bytes as it brings, so the image keeps its length and the other
// pieces their offsets. The furthest piece begins at 0x8373, which the 0x9000 bytes leave room
// for.
QByteArray imageWith(std::initializer_list<std::pair<int, QByteArray>> pieces) {
    QByteArray image(0x9000, '\0');
    for (const auto& [offset, bytes] : pieces)
        image.replace(offset, bytes.size(), bytes);
    return image;
}

TEST(SaveOwner, KnowsSavesByTheGamesName) {
    // The dot in "v1.0" shows that only the last ending is cut off: "Quest v1.srm" belongs to
    // another game. "Beetle PSX/Europe" matches the sorting folders although they are given in
    // lower case and without the space.
    const SaveOwner owner{.romName = "Quest v1.0.cue", .sortingFolders = {"beetlepsx", "europe"}};
    // What may follow the name depends on the ending: ".1" is accepted before "mcr" but refused
    // before "srm", and "state12" is a save while "state.png" is not.
    for (const char* path : {"Quest v1.0.srm", "Beetle PSX/Quest v1.0.1.mcr", "Quest v1.0_1.mcd",
                             "Quest v1.0.state.auto", "Quest v1.0.state12", "Quest v1.0.cue.nvmem",
                             "Beetle PSX/Europe/Quest v1.0.srm", "Quest v1.0_flash.dat"})
        EXPECT_TRUE(owner.owns("saves", path)) << path;
    // Folders that no emulator of the game sorts saves into, such as an encoded "..", are no save of it.
    for (const char* path : {"Quest v1.0.cue", "Quest v1.0.bin", "Quest v1.0.1.srm", "Quest v1.0_2.srm",
                             "Quest v1.srm", "Quest v1.0.state.png", "Quest v1_flash.dat",
                             "Gambatte/Quest v1.0.srm", "%2e%2e/Quest v1.0.srm", "-/Quest v1.0.srm"})
        EXPECT_FALSE(owner.owns("saves", path)) << path;
}

TEST(SaveOwner, KnowsSavesByTheGamesIdInTheLayoutOfItsEmulator) {
    const Sandbox sandbox;
    // Two folders of 32 digits lie between the card's root and "title"; a path without them is
    // refused below.
    const QString card = "Nintendo 3DS/" + QString(32, '0') + '/' + QString(32, '0');
    // Each case holds one save to accept and, under the same label, near misses to refuse. The id
    // in the path is often a changed form of the one in the image. "RQSE" becomes 52515345, the
    // hex codes of its letters. The eight bytes 00 5d 05 00 00 00 04 00 are read with the lowest
    // first, which gives 00040000/00055d00. "ULUS-10041" loses its hyphen.
    const struct {
        QString rom;
        QByteArray image;
        QString label;
        QString save;
        QStringList others;
    } cases[] = {
        {"a.iso",
         imageWith({{0x8373, "ULUS-10041|"}}),
         "savedata",
         "ULUS10041DATA00/DATA.BIN",
         {"ULUS10042/DATA.BIN", "x/ULUS10041DATA00/DATA.BIN", "ULUS10041DATA00"}},
        {"a.iso",
         imageWith({{0x8373, "ULUS-10041|"}}),
         "saves",
         "PSP/SAVEDATA/ULUS10041DATA00/DATA.BIN",
         {"ULUS10041DATA00/DATA.BIN", "x/PSP/SAVEDATA/ULUS10041DATA00/DATA.BIN"}},
        {"b.rvz",
         imageWith({{0x58, "GQSE01"}, {0x74, "\xC2\x33\x9F\x3D"}}),
         "gc",
         "USA/Card A/01-GQSE-x.gci",
         {"USA/Card A/01-GQSP-x.gci", "01-GQSE-x.gci", "x/USA/Card A/01-GQSE-x.gci",
          "USA/Card C/01-GQSE-x.gci", "USA/Card A/01-GQSE-x.gci/y"}},
        {"c.iso",
         imageWith({{0, "RQSE01"}, {0x18, "\x5D\x1C\x9E\xA3"}}),
         "title",
         "00010000/52515345/data/s.dat",
         {"00010000/52515345/content/title.tmd", "x/00010000/52515345/data/s.dat", "52515345/data/s.dat"}},
        {"d.3ds",
         imageWith({{0x100, "NCSD"}, {0x108, QByteArray::fromHex("005d050000000400")}}),
         "sdmc",
         card + "/title/00040000/00055d00/data/00000001/main",
         {card + "/title/00040000/00055d00/content/0.app", "title/00040000/00055d00/data/00000001/main",
          "x/" + card + "/title/00040000/00055d00/data/00000001/main"}},
        {"e [BLUS30001].iso",
         {},
         "savedata",
         "BLUS30001-SAVE/PARAM.SFO",
         {"BLUS30001.iso", "dev_hdd0/BLUS30001-SAVE/PARAM.SFO"}},
        {"f [0100000000010000].nsp",
         {},
         "profile",
         "0100000000010000/slot/main",
         {"x/0100000000010000/main", "0100000000020000/main"}},
        {"g [00050000101C9400].wua",
         {},
         "save",
         "00050000/101c9400/user/common/s.dat",
         {"x/00050000/101c9400/user/common/s.dat", "00050000/101c9400/content/s.dat"}},
        // Another game of the same engine has another id, and the file may name the engine first.
        {"h.scummvm",
         "agi-fanmade\n",
         "saves",
         "agi-fanmade.001",
         {"agi-fanmade-1.001", "agi.001", "AGI-FANMADE.001", "agi-fanmade.001.bak", "agi-fanmade.1000",
          "agi-fanmade.sav", "h.001", "x/agi-fanmade.001", "agi-fanmade"}},
        {"i.scummvm",
         "scumm:monkey2",
         "saves",
         "monkey2.s01",
         {"monkey2.s1", "scumm:monkey2.s01", "monkey.s01"}},
    };
    for (const auto& [rom, image, label, save, others] : cases) {
        const SaveOwner owner{rom, SaveOwner::findIdLayouts(sandbox.write(rom, image), {})};
        EXPECT_TRUE(owner.owns(label, save)) << rom << ' ' << save;
        // A layout holds for its own label only. "ULUS10041DATA00/DATA.BIN" is a save under
        // "savedata", but under "saves" the same id needs "PSP/SAVEDATA/" in front.
        EXPECT_FALSE(owner.owns(label == "saves" ? "savedata" : "saves", save)) << rom << ' ' << save;
        for (const QString& other : others)
            EXPECT_FALSE(owner.owns(label, other)) << rom << ' ' << other;
    }
}

TEST(LocalSaves, AMemoryCardHasOneNameOnBothOperatingSystems) {
    const Sandbox sandbox;
    // The Windows environment finds the user's folder through this variable, which the sandbox's
    // home does not cover.
    qputenv("USERPROFILE", sandbox.path("profile").toUtf8());
    sandbox.write("profile/Documents/PCSX2/memcards/Mcd001.ps2", "card");
    sandbox.write("home/.config/PCSX2/memcards/Mcd001.ps2", "card");
    sandbox.write("home/.config/retroarch/saves/Mcd002.ps2", "of no system in particular");
    for (const OperatingSystem os : {OperatingSystem::Windows, OperatingSystem::Linux}) {
        // Without an owner, the card in the emulator's own folder is still listed, since it
        // belongs to no single game. The card in RetroArch's folder is left out, as nothing ties
        // it to this system.
        const auto saves =
            LocalSaves::find({{"{PCSX2_MEMCARDS}", "{SYNC_DIR}"}, SaveEnvironment::ofUser(os)});
        EXPECT_THAT(saves.files.keys(), ElementsAre("memcards/Mcd001.ps2"));
        EXPECT_EQ(saves.pathOf("memcards/Mcd001.ps2").contains("/profile/"), os == OperatingSystem::Windows);
    }
}

TEST(LocalSaves, TheFilesInAFolderNamedAfterTheGameAreItsOwnOutsideRetroArch) {
    const Sandbox sandbox;
    for (const char* path :
         {"home/.mame/nvram/quest/nvram", "home/.mame/nvram/quest/eeprom", "home/.mame/nvram/quest2/nvram",
          "home/.mame/nvram/quest/more/nvram", "home/.config/retroarch/saves/quest/Other.srm"})
        sandbox.write(path, "memory");

    const auto saves = LocalSaves::find({.templates = {"{HOME}/.mame/nvram", "{SYNC_DIR}"},
                                         .environment = SaveEnvironment::ofUser(OperatingSystem::Linux),
                                         .owner = {.romName = "Quest.zip"}});
    // The folder "quest" matches "Quest.zip" regardless of case, while "quest2" does not. Files
    // one folder deeper are left out too.
    EXPECT_THAT(saves.files.keys(), ElementsAre("nvram/quest/eeprom", "nvram/quest/nvram"));
    // No such file exists yet. A name that fits must still lead to a path, or a save from the
    // cloud would have nowhere to go.
    EXPECT_EQ(saves.pathOf("nvram/quest/rtc"), sandbox.path("home/.mame/nvram/quest/rtc"));
    for (const char* name : {"nvram/quest/more/nvram", "nvram/quest/../quest2/nvram", "nvram/quest2/nvram",
                             "saves/quest/Other.srm", "nvram/quest/.."})
        EXPECT_EQ(saves.pathOf(name), "") << name;
}

TEST(LocalSaves, ASwitchSaveIsFoundInConfiguredStorageAndNamedWithoutItsProfile) {
    const Sandbox sandbox;
    // The storage lies outside the emulator's own folder, so the save can only be found by reading
    // this setting.
    sandbox.write("home/.config/eden/qt-config.ini", "nand_directory\\default=false\nnand_directory=" +
                                                         sandbox.path("card/nand/").toUtf8() + "\n");
    const QString profiles = "card/nand/user/save/0000000000000000/";
    sandbox.write(profiles + "AAAA/0100000000020000/main", "another game");
    const QString save = sandbox.write(profiles + "BBBB/0100000000010000/slot/main", "save");

    const auto saves = LocalSaves::find({.templates = {"{SWITCH_NAND}/user/save"},
                                         .environment = SaveEnvironment::ofUser(OperatingSystem::Linux),
                                         .titleId = "0100000000010000"});
    EXPECT_THAT(saves.files.keys(), ElementsAre("profile/0100000000010000/slot/main"));
    // The name says "profile" where the path says BBBB, so pathOf() has to put the local profile's
    // folder back.
    EXPECT_EQ(saves.pathOf("profile/0100000000010000/slot/main"), save);
    EXPECT_EQ(saves.pathOf("profile/0100000000010000/../0100000000020000/main"), "");
}

TEST(SaveFolders, OnlyFoldersOfInstalledEmulatorsCount) {
    const Sandbox sandbox;
    sandbox.write("home/.config/ppsspp/PSP/ppsspp.ini");
    sandbox.write("elsewhere/states/x");
    sandbox.write("roms/psp/Game.iso");
    SaveEnvironment environment = SaveEnvironment::ofUser(OperatingSystem::Linux);
    environment.retroArch.savestateDirectory = sandbox.path("elsewhere/states");
    environment.systemFolders = {sandbox.path("roms/psp")};

    const QStringList templates{"{HOME}/.config/ppsspp/PSP/SAVEDATA", "{SYNC_DIR}", "{FLYCAST_SAVES}",
                                "cards", ""};
    // "{SYNC_DIR}" gives the states folder set above. SAVEDATA counts although it does not exist,
    // because its parent folder does, and "cards" is taken as relative to the system's ROM folder.
    // The template of an emulator that is not there and the empty one give nothing. Labels are in
    // lower case.
    EXPECT_THAT(resolveSaveFolders(templates, environment),
                ElementsAre(SaveFolder{"states", sandbox.path("elsewhere/states")},
                            SaveFolder{"savedata", sandbox.path("home/.config/ppsspp/PSP/SAVEDATA")},
                            SaveFolder{"cards", sandbox.path("roms/psp/cards")}));
}

} // namespace
} // namespace lb::test
