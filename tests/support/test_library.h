#pragma once

#include "data/sqlite_service.h"
#include "support/sandbox.h"

namespace lb::test {

/// The one fixture for a game library: a sandbox whose database is open, with the shipped catalogue
/// synced and a ROM folder to put games in.
class TestLibrary : public Sandbox {
public:
    TestLibrary();

    [[nodiscard]] static DatabaseAdapter& db() { return SqliteService::getDatabase(); }

    /// The ROM folder, or a place in it. It exists, but is not stored in the settings.
    [[nodiscard]] QString roms(const QString& relative = {}) const;

    /// Writes a file into the ROM folder, as "nes/Some Game.nes", and returns its full path.
    QString writeRom(const QString& relative, const QByteArray& contents = "rom") const;

    /// Writes the file and gives it a row, as a scan would; `columns` sets more of the row.
    /// Returns the full path.
    QString addGame(const QString& systemId, const QString& filename, const ColumnValues& columns = {}) const;

    /// Gives rows, without files, to "Game 1 (USA).rom" and on, spread over six systems.
    static void addNumberedGames(int games);

    /// Puts a definition file among the downloaded ones. It counts from the next sync.
    void downloadDefinition(const QString& fileName, const QByteArray& json) const;

    /// Replaces the database with "tests/data/old_databases/version_<version>.sql", in which "{roms}" stands
    /// for the ROM folder, and then runs `alterations`. Leaves it closed: the next use upgrades it.
    void installOldDatabase(int version, const QString& alterations = {}) const;

    /// Closes and opens the database and syncs the catalogue, as a restart does.
    static void reopen();

    /// Makes a statement such as "UPDATE ON user_roms" fail with "disk full", until `acceptWrites`.
    static void refuse(const QString& statement);
    static void acceptWrites();

    /// The first column of a query's rows.
    [[nodiscard]] static QStringList texts(const QString& sql) { return db().prepare(sql).texts(); }

    /// The number of rows of "table" or "table WHERE ...".
    [[nodiscard]] static int count(const QString& from);
};

} // namespace lb::test
