/*
 * Builds the steps for versions 5 to 14, which fill the emulator catalogue, add folder names and
 * file extensions, and make standalone emulators available beside the RetroArch cores. Most steps
 * insert rows with fixed ids and log what they did; version 8 is handed over to migrateToVersion8.
 * Later steps build on earlier rows: version 11 takes the default flag from the core that version
 * 5 added. Where a step both demotes cores and adds standalone emulators, it demotes first.
 */
#include "data/migrations/legacy_catalogue.h"
#include "data/migrations/migration.h"
#include "data/migrations/version_8.h"

namespace lb::SqliteMigrations {
namespace {

using enum LegacyEmulator::Trait;

// Used for log lines only. Whatever is neither kWindows nor kAndroid reads as "Linux", so a
// further system would need its own branch here.
QString nameOf(LegacyOs os) {
    return os == kWindows ? "Windows" : os == kAndroid ? "Android" : "Linux";
}

void addPlayCore(DatabaseAdapter& db) {
    // Looks for the very row that the insert below makes, so the id 10120 has to stay the same in
    // both, and in demotePs2Cores, which finds the row by that id too.
    if (db.queryRow("SELECT 1 FROM app_emulators WHERE id = 10120 AND os_id = 2 AND system_id = 21"))
        return LoggerService::i("PlayStation 2 emulator already exists, skipping insertion");
    insertEmulators(db, {{10120, kAndroid, kPs2, "Play!", kDefault, {}, "play_libretro_android.so"}});
    LoggerService::i("PlayStation 2 emulator (Play!) added for Android");
}

void createFolderAliases(DatabaseAdapter& db) {
    // The table stands for the whole step: when it is there, the index and the folder names are
    // left alone as well.
    if (db.hasTable("app_system_folders"))
        return LoggerService::i("Table app_system_folders already exists, skipping creation");
    // The pair is unique, not the name: a system can have several folder names, and two systems
    // may claim the same one.
    db.execute(R"(CREATE TABLE app_system_folders (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        system_id INTEGER NOT NULL,
        folder_name TEXT NOT NULL,
        FOREIGN KEY (system_id) REFERENCES app_systems(id) ON DELETE CASCADE,
        UNIQUE(system_id, folder_name)))");
    LoggerService::i("Table app_system_folders created");
    // The index behind UNIQUE starts with system_id, so it does not serve a search by folder_name
    // alone. This one does.
    db.execute("CREATE INDEX IF NOT EXISTS idx_system_folders_name ON app_system_folders(folder_name)");
    LoggerService::i("Index idx_system_folders_name created");
    insertESDEFolderNames(db);
    LoggerService::i("Alternate folder names inserted");
}

void addActualFolderName(DatabaseAdapter& db) {
    // addColumns only builds the action; the trailing (db) runs it at once. It has to finish
    // before the UPDATE, which names the new column.
    addColumns("user_detected_systems", {"actual_folder_name TEXT"},
               {kAddedTo.added, "Column {column} already exists, skipping"})(db);
    // Takes each system's catalogue folder as its actual one: a system whose folder_name is 'ps2'
    // gets 'ps2'. Names already recorded are kept by the IS NULL test, and a row without a
    // matching system stays null, because the subquery then yields null.
    db.execute(R"(UPDATE user_detected_systems
        SET actual_folder_name = (SELECT folder_name FROM app_systems WHERE id = app_system_id)
        WHERE actual_folder_name IS NULL)");
    LoggerService::i("Populated actual_folder_name for existing detected systems");
}

void addSwitchExtensions(DatabaseAdapter& db) {
    LoggerService::i("Inserting Nintendo Switch file extensions...");
    // SQLite compares text with regard to case unless told otherwise, hence a row for each
    // spelling. Only '.nsp' is marked primary.
    db.execute("INSERT OR IGNORE INTO app_system_extensions (system_id, extension, is_primary) "
               "VALUES (53, '.nsp', 1), (53, '.NSP', 0), (53, '.xci', 0), (53, '.XCI', 0)");
    LoggerService::i("Nintendo Switch file extensions inserted");
}

void addLaunchBoxAliases(DatabaseAdapter& db) {
    insertLaunchBoxFolderNames(db);
    LoggerService::i("LaunchBox folder names inserted");
}

void demotePs2Cores(DatabaseAdapter& db) {
    // The name serves the log line alone; rows are found by id and system. The last entry is the
    // core that addPlayCore inserted.
    static constexpr std::tuple<int, LegacyOs, const char*> kCores[] = {
        {59, kWindows, "LRPS2"},       {60, kWindows, "PCSX2 core"}, {20058, kLinux, "LRPS2"},
        {20059, kLinux, "PCSX2 core"}, {10120, kAndroid, "Play!"},
    };
    LoggerService::i("Updating previous PS2 emulators to not be default...");
    for (const auto& [id, os, name] : kCores) {
        // The id has to agree with the operating system and with system 21, so a row that uses the
        // same number for something else keeps its flag. The values are bound in the order of the
        // question marks: id, then os.
        db.update("app_emulators", {{"is_default", 0}}, "id = ? AND os_id = ? AND system_id = 21",
                  {id, int{os}});
        LoggerService::i(QString("Updated %1 %2 (id: %3) to not be default").arg(nameOf(os), name).arg(id));
    }
}

// Adds one emulator and its paths, or neither. The check goes by operating system, name and the
// standalone flag, not by id, so the same emulator stored under another number counts as present.
// System 21 is fixed in the query, so pass only kPs2 entries. The paths list refers to an array
// that lives as long as the caller's expression; use it during the call and do not store it.
void addPs2Standalone(DatabaseAdapter& db, const LegacyEmulator& emulator, const QString& pathsLine,
                      std::initializer_list<PossiblePath> paths) {
    const QString os = nameOf(emulator.os);
    if (db.queryRow("SELECT 1 FROM app_emulators WHERE os_id = ? AND system_id = 21 AND name = ? AND "
                    "is_standalone = 1",
                    {int{emulator.os}, emulator.name}))
        return LoggerService::i(QString("%1 for %2 already exists, skipping").arg(emulator.name, os));
    insertEmulators(db, {emulator});
    LoggerService::i(QString("%1 added for %2").arg(emulator.name, os));
    insertPossiblePaths(db, paths);
    LoggerService::i(pathsLine);
}

void addPs2Standalones(DatabaseAdapter& db) {
    constexpr auto kPcsx2 = "PCSX2 Standalone";
    constexpr AndroidApp kNether{"xyz.aethersx2.android", "xyz.aethersx2.android.EmulationActivity"};

    // Has to run before the inserts, so that the old cores have given up the default when the
    // Windows and Android standalones arrive with kDefault. The Linux entry carries only
    // kRaCompatible.
    demotePs2Cores(db);
    // Raw strings keep the backslashes single. The parenthesis after x86 does not end the literal,
    // since only one directly followed by a quote does.
    addPs2Standalone(db, {124, kWindows, kPs2, kPcsx2, kDefault | kRaCompatible}, "PCSX2 Windows paths added",
                     {
                         {kWindows, kPcsx2, 30, R"(C:\PCSX2\pcsx2-qt.exe)"},
                         {kWindows, kPcsx2, 31, R"(C:\Program Files\PCSX2\pcsx2-qt.exe)"},
                         {kWindows, kPcsx2, 32, R"(C:\Program Files (x86)\PCSX2\pcsx2-qt.exe)"},
                         {kWindows, kPcsx2, 33, R"(D:\PCSX2\pcsx2-qt.exe)"},
                     });
    // kNether goes into both the emulator row and the path entry, so package and activity agree in
    // the two places.
    addPs2Standalone(db, {10123, kAndroid, kPs2, "NetherSX2", kDefault | kRaCompatible, kNether},
                     "NetherSX2 Android path added", {androidPath("NetherSX2 PS2 Emulator", 30, kNether)});
    // The ~ and the * are passed on as plain characters; only a shell would expand them by itself.
    addPs2Standalone(
        db, {20060, kLinux, kPs2, kPcsx2, kRaCompatible}, "PCSX2 Linux paths added",
        {
            {kLinux, "PCSX2 Flatpak", 30, "/var/lib/flatpak/exports/bin/net.pcsx2.PCSX2", true},
            {kLinux, "PCSX2 Flatpak User", 31, "~/.local/share/flatpak/exports/bin/net.pcsx2.PCSX2"},
            {kLinux, "PCSX2 AppImage", 32, "~/Applications/PCSX2*.AppImage"},
            {kLinux, "PCSX2 Binary", 33, "~/.local/bin/pcsx2-qt"},
            {kLinux, "PCSX2 System", 34, "/usr/bin/pcsx2-qt"},
        });
}

void addDolphin(DatabaseAdapter& db) {
    constexpr auto kName = "Dolphin Standalone";
    constexpr AndroidApp kApp{"org.dolphinemu.dolphinemu", "org.dolphinemu.dolphinemu.ui.main.MainActivity"};

    LoggerService::i("Removing default flag from Dolphin RetroArch cores...");
    // is_standalone = 0 limits this to the cores. The name alone is not what separates the two
    // kinds safely, since both belong to Dolphin, and systems 8 and 52 are the two it is entered
    // for.
    db.execute("UPDATE app_emulators SET is_default = 0 WHERE name = 'Dolphin' AND is_standalone = 0 AND "
               "system_id IN (8, 52)");
    LoggerService::i("Dolphin RetroArch cores default flag removed");

    // An emulator row belongs to one operating system and one system, so Dolphin needs a GameCube
    // and a Wii row on each platform, six in all.
    insertEmulators(db,
                    {{125, kWindows, kGameCube, kName, kDefault}, {126, kWindows, kWii, kName, kDefault}});
    LoggerService::i("Dolphin Standalone added for Windows");
    insertEmulators(db, {{10125, kAndroid, kGameCube, kName, kDefault, kApp},
                         {10127, kAndroid, kWii, kName, kDefault, kApp}});
    LoggerService::i("Dolphin Standalone added for Android");
    insertEmulators(db,
                    {{20125, kLinux, kGameCube, kName, kDefault}, {20126, kLinux, kWii, kName, kDefault}});
    LoggerService::i("Dolphin Standalone added for Linux");
    // A single entry serves both Android rows, as they share kApp. This step adds no paths for
    // Windows or Linux.
    insertPossiblePaths(db, {androidPath("Dolphin Emulator", 40, kApp)});
    LoggerService::i("Dolphin possible path added for Android");
}

void addHandheldAndPlayStationStandalones(DatabaseAdapter& db) {
    constexpr AndroidApp kPpsspp{"org.ppsspp.ppsspp", "org.ppsspp.ppsspp.PpssppActivity"};
    constexpr AndroidApp kPpssppGold{"org.ppsspp.ppssppgold", "org.ppsspp.ppssppgold.PpssppActivity"};
    // An Android activity is named by its full class name, which need not begin with the package
    // of the app, as here. Copy both parts exactly.
    constexpr AndroidApp kAzahar{"io.github.lime3ds.android",
                                 "org.citra.citra_emu.activities.EmulationActivity"};
    constexpr AndroidApp kDuckStation{"com.github.stenzek.duckstation",
                                      "com.github.stenzek.duckstation.EmulationActivity"};

    LoggerService::i("Removing default flag from RetroArch cores...");
    // AND binds tighter than OR, so the outer parentheses are what applies is_standalone = 0 to
    // all four systems. Without them it would guard only the PPSSPP line, and the others would
    // match standalone rows too.
    db.execute(R"(UPDATE app_emulators SET is_default = 0 WHERE is_standalone = 0 AND (
        system_id = 22 AND name = 'PPSSPP' OR
        system_id = 51 AND name = 'Citra' OR
        system_id = 20 AND name IN ('Beetle PSX HW', 'Beetle PSX', 'SwanStation', 'PCSX ReARMed') OR
        system_id = 7 AND name IN ('DeSmuME', 'melonDS', 'melonDS DS', 'DeSmuME 2015')))");
    LoggerService::i("RetroArch cores default flags removed");

    // Entries without a trait, such as Azahar, leave the remaining fields to their defaults. No
    // Windows or Linux entry of this step carries kDefault; on Android, PPSSPP and Azahar do.
    insertEmulators(db, {
                            {127, kWindows, kPsp, "PPSSPP Standalone", kRaCompatible},
                            {128, kWindows, k3ds, "Azahar Standalone"},
                            {129, kWindows, kPlayStation, "DuckStation Standalone", kRaCompatible},
                            {130, kWindows, kDs, "MelonDS Standalone", kRaCompatible},
                        });
    LoggerService::i("Standalone emulators added for Windows");
    // Two entries serve the PSP, and only the first is marked kDefault, so the step does not put
    // forward two defaults for one system.
    insertEmulators(
        db, {
                {10128, kAndroid, kPsp, "PPSSPP Standalone", kDefault | kRaCompatible, kPpsspp},
                {10129, kAndroid, kPsp, "PPSSPP Gold Standalone", kRaCompatible, kPpssppGold},
                {10130, kAndroid, k3ds, "Azahar Standalone", kDefault, kAzahar},
                {10131, kAndroid, kPlayStation, "DuckStation Standalone", kRaCompatible, kDuckStation},
            });
    LoggerService::i("Standalone emulators added for Android");
    insertEmulators(db, {
                            {20127, kLinux, kPsp, "PPSSPP Standalone", kRaCompatible},
                            {20128, kLinux, k3ds, "Azahar Standalone"},
                            {20129, kLinux, kPlayStation, "DuckStation Standalone", kRaCompatible},
                        });
    LoggerService::i("Standalone emulators added for Linux");
    // The PPSSPP entries share the package with the emulator rows but name a different activity,
    // so they cannot simply pass kPpsspp or kPpssppGold. Azahar and DuckStation use the same pair
    // in both places.
    insertPossiblePaths(
        db, {
                androidPath("PPSSPP Emulator", 50, {kPpsspp.package, "org.ppsspp.ppsspp.EmulationActivity"}),
                androidPath("PPSSPP Gold Emulator", 51,
                            {kPpssppGold.package, "org.ppsspp.ppssppgold.EmulationActivity"}),
                androidPath("Azahar Emulator", 60, kAzahar),
                androidPath("DuckStation Emulator", 70, kDuckStation),
            });
    LoggerService::i("Emulator possible paths added for Android");
}

void addSwitchStandalones(DatabaseAdapter& db) {
    constexpr AndroidApp kCitron{"org.citron.citron_emu", "org.citron.citron_emu.ui.main.MainActivity"};
    // kPlain is spelled out only where an Android app follows it, because the fields are filled by
    // position. Ryujinx has no Android entry.
    constexpr LegacyEmulator kEmulators[] = {
        {121, kWindows, kSwitch, "Eden Standalone"},
        {10121, kAndroid, kSwitch, "Eden Standalone", kPlain, {"dev.eden.eden_emulator", kEdenActivity}},
        {20120, kLinux, kSwitch, "Eden Standalone"},
        {122, kWindows, kSwitch, "Citron Standalone"},
        {10122, kAndroid, kSwitch, "Citron Standalone", kPlain, kCitron},
        {20121, kLinux, kSwitch, "Citron Standalone"},
        {123, kWindows, kSwitch, "Ryujinx Standalone"},
        {20122, kLinux, kSwitch, "Ryujinx Standalone"},
    };
    // Without the system the rows would refer to nothing. The step then warns and returns normally
    // instead of throwing.
    if (!hasSystem(db, kSwitch))
        return LoggerService::w("Switch system (id=53) not found, skipping Switch emulator insertion");
    for (const LegacyEmulator& emulator : kEmulators) {
        // Inserted one at a time, so that each log line follows its own insert and a failure shows
        // how far the step came.
        insertEmulators(db, {emulator});
        LoggerService::i(QString("%1 added for %2").arg(emulator.name, nameOf(emulator.os)));
    }
}

} // namespace

QList<Migration> versions5To14() {
    return {
        {5, "Adding PlayStation 2 emulator for Android", addPlayCore},
        {6, "Creating alternate folder names table", createFolderAliases},
        {7, "Adding actual_folder_name to user_detected_systems", addActualFolderName},
        {8, "Updating standalone emulator FK references", migrateToVersion8},
        {9, "Adding Nintendo Switch file extensions", addSwitchExtensions},
        {10, "Adding LaunchBox folder names", addLaunchBoxAliases},
        {11, "Adding PS2 standalone emulators (PCSX2 and NetherSX2)", addPs2Standalones, "complete"},
        {12, "Adding Dolphin Standalone emulator", addDolphin, "complete"},
        {13, "Adding PPSSPP, Azahar, DuckStation and MelonDS standalone emulators",
         addHandheldAndPlayStationStandalones, "complete"},
        {14, "Adding Switch emulators (Eden, Citron, Ryujinx) Standalone", addSwitchStandalones},
    };
}

} // namespace lb::SqliteMigrations
