#include "data/start_reading.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "base/worker.h"
#include "data/config_service.h"
#include "data/database_adapter.h"
#include "data/database_files.h"
#include "data/detected_systems.h"
#include "data/schema.h"
#include "data/sqlite_config_service.h"
#include "platform/file_identity.h"

#include <QDir>
#include <QFile>

namespace lb::StartReadingAhead {
namespace {

/// The main file and the two that SQLite keeps beside it in its journal mode: a commit goes into the
/// journal and is told to every connection through the index.
struct Files {
    std::optional<FileIdentity> main;
    std::optional<FileIdentity> journal;
    std::optional<FileIdentity> index;

    bool operator==(const Files&) const = default;
};

std::string nameOf(const QString& path) {
    return QFile::encodeName(path).toStdString();
}

Files filesOf(const QString& path) {
    const std::string file = nameOf(path);
    return {fileIdentity(file), fileIdentity(file + "-wal"), fileIdentity(file + "-shm")};
}

struct Ahead {
    QString path;
    /// The main file as it was before the connection opened it, and the other two as they were once it
    /// had them open, which it may have made itself: any of them put in its place later is told apart.
    Files files;
    /// Kept open: its count of the database's changes moves with every commit that another connection
    /// makes after the reading, the writing one's included.
    std::optional<DatabaseAdapter> connection;
    QVariant dataVersion;
    std::optional<StartReading> reading;
    /// Why there is no reading.
    QString refusal;
};

StartReading readFrom(DatabaseAdapter& db) {
    StartReading read;
    read.available = SqliteService::readSystems(db);
    // An empty catalogue is filled at the start, which this connection cannot do.
    if (read.available.isEmpty())
        throw Error("the catalogue is empty");
    read.settings = SqliteConfigService::readConfig(db);
    read.hidden = SqliteService::getHiddenSystems(db);
    read.detected = SystemRepository::getDetectedSystems(db);
    return read;
}

Ahead readAhead() {
    Ahead ahead;
    try {
        ahead.path = QDir(ConfigService::getUserDataPath()).filePath(DatabaseFiles::kName);
        // A first start makes it: nothing to read, and nothing gone wrong.
        if (!QFile::exists(ahead.path))
            throw Error("there is no database yet");
        ahead.files.main = fileIdentity(nameOf(ahead.path));
        // Never made here: opening for reading leaves a missing database missing.
        DatabaseAdapter& db = ahead.connection.emplace(DatabaseAdapter::openReadOnly(ahead.path));
        db.transaction([&] {
            const int version = db.queryValue("PRAGMA user_version").toInt();
            const Files opened = filesOf(ahead.path);
            ahead.files.journal = opened.journal;
            ahead.files.index = opened.index;
            if (!ahead.files.main || opened.main != ahead.files.main)
                throw Error("the database has been replaced while it was opened");
            if (!opened.journal || !opened.index)
                throw Error("the database has no journal beside it");
            if (version != Schema::kVersion)
                throw Error(QString("the database has version %1").arg(version));
            if (db.queryValue("PRAGMA journal_mode").toString() != "wal")
                throw Error("the database is not in its journal mode");
            ahead.reading = readFrom(db);
            ahead.dataVersion = db.queryValue("PRAGMA data_version");
        });
    } catch (const std::exception& error) {
        ahead.reading.reset();
        ahead.connection.reset();
        ahead.refusal = errorText(error);
    }
    return ahead;
}

/// Why `ahead` is not what `db` would read now; empty when it is.
QString differenceFrom(Ahead& ahead, const DatabaseAdapter& db) {
    if (!ahead.reading)
        return ahead.refusal;
    if (ahead.path != db.path())
        return "it is of another database";
    if (db.isInTransaction())
        return "a transaction is open";
    if (filesOf(ahead.path) != ahead.files)
        return "the database's files have been replaced";
    try {
        if (ahead.connection->queryValue("PRAGMA data_version") != ahead.dataVersion)
            return "the database has been written since";
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

ClaimedOnce<Ahead> begunAhead;

} // namespace

std::shared_ptr<void> begin() {
    begunAhead.begin(readAhead);
    return std::shared_ptr<void>(nullptr, [](void*) {
        if (const std::unique_ptr<BegunOnWorker<Ahead>> untaken = begunAhead.claim())
            (void)untaken->take();
    });
}

void forget() {
    (void)begunAhead.claim();
}

std::optional<StartReading> take(const DatabaseAdapter& db) {
    const std::unique_ptr<BegunOnWorker<Ahead>> begun = begunAhead.claim();
    if (!begun)
        return std::nullopt;
    // Waiting could cost more than the reading itself; the job ends on its own.
    if (!begun->isDone()) {
        LoggerService::i("The start reads its library itself: the reading ahead is not done");
        return std::nullopt;
    }
    Ahead ahead = begun->take();
    if (const QString difference = differenceFrom(ahead, db); !difference.isEmpty()) {
        LoggerService::i("The start reads its library itself: " + difference);
        return std::nullopt;
    }
    LoggerService::i("The start takes its library as read ahead");
    return std::move(ahead.reading);
}

} // namespace lb::StartReadingAhead
