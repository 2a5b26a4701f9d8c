/*
 * Opens the one database connection on first use and keeps it until closeDatabase. getDatabase
 * leads through initDatabase to initDatabaseCore, which opens the file and has bringUpToDate
 * create or upgrade the tables. A disk error while opening leads to one more try with the journal
 * files cleared away. The connection is stored only once all of this has succeeded.
 */
#include "data/sqlite_service.h"

#include "base/files.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/database_files.h"
#include "data/database_repairs.h"
#include "data/migrations/sqlite_migrations.h"
#include "data/schema.h"
#include "data/start_reading.h"
#include "data/system_catalogue.h"

#include <QDir>

namespace lb::SqliteService {
namespace {

std::optional<DatabaseAdapter> database;

// Goes by the message, in lower case, since that is where SQLite's "disk I/O error" shows.
bool isDiskError(const SqliteError& error) {
    const QString text = errorText(error).toLower();
    return text.contains("disk i/o error") || text.contains("ioerr");
}

void bringUpToDate(DatabaseAdapter& db) {
    // Read before anything is written, so that a later release still finds its file as it left it.
    const int version = db.queryValue("PRAGMA user_version").toInt();
    LoggerService::i("Database version: " + QString::number(version));
    if (version > Schema::kVersion)
        throw Error(QString("The database has version %1 and needs a newer release; this one reads up to %2")
                        .arg(version)
                        .arg(Schema::kVersion));

    DatabaseRepairs::onConfigure(db);
    // Version 0 alone does not mean a new file: with user_config present it is an older install
    // and is upgraded from 0. At the current version neither branch runs.
    if (version == 0 && !db.hasTable("user_config")) {
        Schema::create(db);
    } else if (version < Schema::kVersion) {
        if (version == 0)
            LoggerService::i("Legacy install detected (version=0 but tables exist). Running migrations.");
        SqliteMigrations::upgrade(db, version);
    }
}

DatabaseAdapter initDatabaseCore(const QString& path) {
    DatabaseAdapter db = DatabaseAdapter::open(path);
    try {
        bringUpToDate(db);
    } catch (const std::exception&) {
        // Must come before the rethrow, whose unwinding closes db.
        db.leaveUntouchedOnClose();
        throw;
    }
    LoggerService::i("Database initialized");
    return db;
}

DatabaseAdapter retryWithoutJournal(const QString& path) {
    // The reading ahead may hold its own connection to these files, so it is given up before they
    // are cleared.
    StartReadingAhead::forget();
    const QString journal = DatabaseFiles::cleanupWalFiles(path);
    try {
        return initDatabaseCore(path);
    } catch (const std::exception& error) {
        LoggerService::e("Error initializing database after WAL cleanup", errorText(error));
        // The retry did not help, so the journal goes back for a later attempt, with the changes
        // it holds.
        DatabaseFiles::restoreJournal(path, journal);
        throw;
    }
}

DatabaseAdapter initDatabase() {
    const QString folder = ConfigService::getUserDataPath();
    createFolder(folder);
    const QString path = QDir(folder).filePath(DatabaseFiles::kName);
    LoggerService::i("SQlite database init v" + QString::number(Schema::kVersion));
    LoggerService::i("Database path: " + path);
    DatabaseFiles::adoptLegacyDatabase(folder);

    try {
        return initDatabaseCore(path);
    } catch (const SqliteError& error) {
        // Lack of room is not the journal's fault, and without it the last changes would be gone.
        if (!isDiskError(error) || error.isWriteFailure)
            throw;
        LoggerService::w("Disk I/O error opening database, cleaning WAL/SHM and retrying: " +
                         errorText(error));
        // A throw from here is not caught by the handler below, so there is no second retry.
        return retryWithoutJournal(path);
    } catch (const std::exception& error) {
        LoggerService::e("Error initializing database", errorText(error));
        throw;
    }
}

} // namespace

DatabaseAdapter& getDatabase() {
    if (!database)
        database = initDatabase();
    return *database;
}

DatabaseAdapter* openDatabase() {
    return database ? &*database : nullptr;
}

void closeDatabase() {
    database.reset();
    forgetCatalogueCache();
}

} // namespace lb::SqliteService
