/*
 * Provides the building blocks of the migration steps: actions that are put together first and run
 * later on a database, a way to rebuild a table under a new definition, and the rescue of rows
 * that a broken-off rebuild left behind. Columns are matched by name throughout, never by
 * position, so tables of different shapes can pass rows to each other.
 */
#include "data/migrations/migration.h"

namespace lb::SqliteMigrations {
namespace {

// Walks the columns of the new table. A computed expression wins over a plain copy, and a column
// with neither is left out of the INSERT so that its default applies. With old columns (id, name),
// new ones (id, name, hash) and id computed, the list is "id, name" and only name is read as
// "old.name".
void copyRows(DatabaseAdapter& db, const Rebuild& rebuild, const QString& target) {
    const QStringList oldColumns = db.columnNames(rebuild.table);
    QStringList columns;
    QStringList sources;
    for (const QString& column : db.columnNames(target)) {
        if (rebuild.computed.contains(column) || oldColumns.contains(column)) {
            columns.append(column);
            sources.append(rebuild.computed.value(column, "old." + column));
        }
    }
    // One `arg` call fills all the places at once, so a "%1" inside an expression or clause is
    // left alone. OR IGNORE also skips rows that break a NOT NULL constraint, not just duplicates.
    db.execute(QString("INSERT %1 INTO %2 (%3) SELECT %4 FROM %5 old %6")
                   .arg(rebuild.dropsClashes ? "OR IGNORE" : "", target, columns.join(", "),
                        sources.join(", "), rebuild.table, rebuild.clauses));
}

/// Where the rebuilds of older releases kept the rows while they worked.
constexpr std::pair<const char*, const char*> kSetAside[] = {
    {"user_standalone_emu_dir", "user_standalone_emu_dir_old"}, // version 8
    {"user_roms", "user_roms_old"},                             // version 8
    {"user_config", "user_config_old"},                         // version 24
    {"user_roms", "user_roms_temp"},                            // version 40
    {"user_system_settings", "user_system_settings_new"},       // version 61
};

void mergeInto(DatabaseAdapter& db, const QString& table, const QString& leftover) {
    QStringList shared = db.columnNames(leftover);
    const QStringList columns = db.columnNames(table);
    shared.removeIf([&](const QString& column) { return !columns.contains(column); });
    if (!shared.isEmpty())
        db.execute(QString("INSERT OR IGNORE INTO %1 (%2) SELECT %2 FROM %3")
                       .arg(table, shared.join(", "), leftover));
    db.execute("DROP TABLE " + leftover);
}

} // namespace

// Must run before `rebuildTable` is used on `user_system_settings`, which drops any
// `user_system_settings_new` together with its rows.
void recoverInterruptedRebuilds(DatabaseAdapter& db) {
    for (const auto& [table, leftover] : kSetAside) {
        if (!db.hasTable(leftover))
            continue;
        LoggerService::w(
            QString("Recovering %1 from %2, left by an interrupted upgrade").arg(table, leftover));
        // An empty table gives way to the leftover, which keeps its own columns. If both leftovers
        // of `user_roms` exist, the second is merged into what the first restored, provided that
        // it has rows.
        if (db.hasTable(table) && db.queryRow(QString("SELECT 1 FROM %1 LIMIT 1").arg(table)))
            mergeInto(db, table, leftover);
        else
            db.execute(QString("DROP TABLE IF EXISTS %1; ALTER TABLE %2 RENAME TO %1").arg(table, leftover));
    }
}

Action runSql(const QString& sql, const QString& logLine) {
    return [=](DatabaseAdapter& db) {
        db.execute(sql);
        LoggerService::i(logLine);
    };
}

Action inOrder(const QList<Action>& actions) {
    return [=](DatabaseAdapter& db) {
        for (const Action& action : actions)
            action(db);
    };
}

Action addColumns(const QString& table, const QStringList& definitions, ColumnLog log) {
    return [=](DatabaseAdapter& db) {
        // Read before the columns are added, or each of them would count as already present.
        const QStringList before = db.columnNames(table);
        db.addMissingColumns(table, definitions);
        for (const QString& definition : definitions) {
            const QString column = definition.section(' ', 0, 0);
            // A null line means silence: with `kAddedTo`, a column that was there already logs
            // nothing.
            if (const char* line = before.contains(column) ? log.present : log.added)
                LoggerService::i(QString(line).replace("{column}", column).replace("{table}", table));
        }
    };
}

void rebuildTable(DatabaseAdapter& db, const Rebuild& rebuild) {
    // Renaming the old table aside instead would take the other tables' foreign keys along with it.
    const QString target = rebuild.table + "_new";
    if (db.hasTable(rebuild.table)) {
        // Older releases rebuilt without a transaction, and may have left half a copy behind.
        db.execute(QString("DROP TABLE IF EXISTS %1; CREATE TABLE %1 (%2)").arg(target, rebuild.definition));
        copyRows(db, rebuild, target);
        // Relies on foreign keys being off: with them on, dropping a table first deletes its rows,
        // which would cascade to the tables that refer to it.
        db.execute(QString("DROP TABLE %1; ALTER TABLE %2 RENAME TO %1").arg(rebuild.table, target));
    } else {
        db.execute(QString("CREATE TABLE %1 (%2)").arg(rebuild.table, rebuild.definition));
    }
}

} // namespace lb::SqliteMigrations
