#include "data/migrations/migration.h"

namespace lb::SqliteMigrations {
namespace {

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
    db.execute(QString("INSERT %1 INTO %2 (%3) SELECT %4 FROM %5 old %6")
                   .arg(rebuild.dropsClashes ? "OR IGNORE" : "", target, columns.join(", "),
                        sources.join(", "), rebuild.table, rebuild.clauses));
}

} // namespace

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
        const QStringList before = db.columnNames(table);
        db.addMissingColumns(table, definitions);
        for (const QString& definition : definitions) {
            const QString column = definition.section(' ', 0, 0);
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
        db.execute(QString("DROP TABLE %1; ALTER TABLE %2 RENAME TO %1").arg(rebuild.table, target));
    } else {
        db.execute(QString("CREATE TABLE %1 (%2)").arg(rebuild.table, rebuild.definition));
    }
}

} // namespace lb::SqliteMigrations
