/*
 * Sets up a sandboxed game database and alters it for tests. Files and rows are separate things:
 * `addGame` makes both, `writeRom` only a file and `addNumberedGames` only rows. The static
 * methods act on the process's one open database, so on that of the current sandbox and not of a
 * certain object.
 */
#include "support/test_library.h"

#include "base/files.h"
#include "data/system_catalogue.h"
#include "support/project_paths.h"

namespace lb::test {

// The base class has already redirected the environment, so the database opens inside the sandbox.
TestLibrary::TestLibrary() {
    createFolder(roms());
    reopen();
}

QString TestLibrary::roms(const QString& relative) const {
    return path("roms/" + relative);
}

QString TestLibrary::writeRom(const QString& relative, const QByteArray& contents) const {
    return write("roms/" + relative, contents);
}

QString TestLibrary::addGame(const QString& systemId, const QString& filename,
                             const ColumnValues& columns) const {
    const QString romPath = writeRom(systemId + '/' + filename);
    // For a `filename` with a folder, such as "sub/Game.nes", the column gets "Game.nes" alone and
    // `rom_path` the full path.
    const ColumnValues identity{
        {"app_system_id", systemId}, {"filename", QFileInfo(romPath).fileName()}, {"rom_path", romPath}};
    db().insert("user_roms", identity + columns);
    return romPath;
}

void TestLibrary::downloadDefinition(const QString& fileName, const QByteArray& json) const {
    writeFileAtomically(userData("systems/" + fileName), json);
}

void TestLibrary::installOldDatabase(int version, const QString& alterations) const {
    // Closed before its files are removed. The write-ahead log goes with the database, or SQLite
    // could find a journal that does not belong to the new file.
    SqliteService::closeDatabase();
    for (const char* name : {"data.sqlite", "data.sqlite-wal", "data.sqlite-shm"})
        QFile::remove(userData(name));
    const QString folder = sourcePath("tests/data/old_databases/");
    QString sql = readFile(folder + QString("version_%1.sql").arg(version));
    // A recent version is described as what it lacks against a new file, or against version 98.
    if (version >= 92) {
        (void)db();
        SqliteService::closeDatabase();
        // Version 95 runs version_98.sql, version_95.sql and then recent_rows.sql on a fresh
        // database, and version 98 only the last two kinds. Below 92 the version's own script
        // starts from an empty file.
        if (version < 98)
            sql.prepend(readFile(folder + "version_98.sql"));
        sql += readFile(folder + "recent_rows.sql");
    }
    // Opens the file directly instead of through the service, so that it is not upgraded yet.
    // "{roms}" is replaced in the scripts but not in `alterations`.
    DatabaseAdapter::open(userData("data.sqlite")).execute(sql.replace("{roms}", path("roms")) + alterations);
}

void TestLibrary::reopen() {
    SqliteService::closeDatabase();
    SqliteService::loadAndSyncSystems();
}

void TestLibrary::refuse(const QString& statement) {
    // Numbering by the triggers that exist lets several refusals stand together. ABORT undoes the
    // failing statement but leaves its transaction open.
    const QString name = "refuse_" + QString::number(count("sqlite_master WHERE type = 'trigger'"));
    db().execute("CREATE TRIGGER " + name + " BEFORE " + statement +
                 " BEGIN SELECT RAISE(ABORT, 'disk full'); END");
}

void TestLibrary::acceptWrites() {
    // The names are collected before the first trigger is dropped. In GLOB, unlike LIKE, the
    // underscore stands for itself.
    for (const QString& name : texts("SELECT name FROM sqlite_master WHERE name GLOB 'refuse_*'"))
        db().execute("DROP TRIGGER " + name);
}

// The system is picked by n % 6, so game 1 goes to "snes" and game 6 to "nes". Counting starts
// from a fixed first row, so at least one game is added.
void TestLibrary::addNumberedGames(int games) {
    db().rawUpdate(R"sql(
        WITH RECURSIVE number(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM number WHERE n < ?)
        INSERT INTO user_roms (app_system_id, filename, rom_path)
        SELECT system, 'Game ' || n || ' (USA).rom', '/roms/' || system || '/Game ' || n || ' (USA).rom'
        FROM (SELECT n, json_extract('["nes", "snes", "gb", "gba", "n64", "psx"]', '$[' || (n % 6) || ']') AS system
              FROM number))sql",
                   {games});
}

// `from` becomes part of the SQL text, so it can carry a WHERE clause but no bound values.
int TestLibrary::count(const QString& from) {
    return db().queryValue("SELECT COUNT(*) FROM " + from).toInt();
}

} // namespace lb::test
