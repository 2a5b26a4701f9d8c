#include "data/migrations/sqlite_migrations.h"

#include "data/migrations/migration.h"
#include "data/schema.h"

namespace lb::SqliteMigrations {
namespace {

const Migration* stepFor(const QList<Migration>& steps, int version) {
    // Version 51 has no step of its own: it gives that of version 50 a second chance.
    const auto step = std::ranges::find(steps, version == 51 ? 50 : version, &Migration::version);
    return step == steps.end() ? nullptr : &*step;
}

void markReached(DatabaseAdapter& db, int version) {
    // No step creates what only new files were ever given, and rebuilding a table drops its indexes.
    if (version == Schema::kVersion)
        Schema::complete(db);
    Schema::stampVersion(db, version);
}

void runStep(DatabaseAdapter& db, const Migration& step, int version) {
    const QString name = "v" + QString::number(step.version);
    LoggerService::i("Migration " + name + ": " + step.title);
    try {
        db.transaction([&] {
            step.run(db);
            markReached(db, version);
        });
        if (!step.closing.isEmpty())
            LoggerService::i("Migration " + name + ' ' + step.closing);
    } catch (const std::exception& error) {
        const QString prefix =
            step.errorPrefix.isEmpty() ? QString("Error in migration " + name + ": ") : step.errorPrefix;
        LoggerService::e(prefix + errorText(error));
        if (!step.mayFail)
            throw;
        markReached(db, version);
    }
}

/// A file restored from an SQL dump has lost its version. The early steps would fail on it for ever,
/// whereas those after 81, which gave "palette_name" its name, skip what is already there.
int versionReached(const DatabaseAdapter& db, int storedVersion) {
    if (storedVersion > 0)
        return storedVersion;
    return db.columnNames("user_config").contains("palette_name") ? 81 : 0;
}

void runChain(DatabaseAdapter& db, int storedVersion) {
    const QList<Migration> steps = versions5To14() + versions15To35() + versions36To47() + versions48To52() +
                                   versions53To67() + versionsFrom68();
    db.transaction([&] { recoverInterruptedRebuilds(db); });
    for (int version = versionReached(db, storedVersion) + 1; version <= Schema::kVersion; ++version) {
        LoggerService::i("Executing migration to version " + QString::number(version));
        if (const Migration* step = stepFor(steps, version)) {
            runStep(db, *step, version);
        } else {
            LoggerService::w("No migration defined for version " + QString::number(version));
            markReached(db, version);
        }
    }
}

} // namespace

void upgrade(DatabaseAdapter& db, int storedVersion) {
    // With foreign keys on, dropping a table to rebuild it would delete every row that refers to it.
    // The switch has no effect inside a transaction, so it is thrown once for the whole chain.
    db.execute("PRAGMA foreign_keys = OFF");
    try {
        runChain(db, storedVersion);
    } catch (...) {
        db.execute("PRAGMA foreign_keys = ON");
        throw;
    }
    db.execute("PRAGMA foreign_keys = ON");
}

} // namespace lb::SqliteMigrations
