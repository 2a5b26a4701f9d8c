/*
 * Wraps an SQLite connection so that failures surface as exceptions and values travel as bound
 * parameters. The helpers for queries and changes build an SQL text and pass it to `rawQuery` or
 * `rawUpdate`, which prepare a statement, except that a change without arguments goes through
 * `execute`. `runInTransaction` carries the public `transaction` template, and a `BatchAdapter`
 * replays its queue inside one. The handle is opened without SQLite's own mutex, so callers must
 * keep a connection to one thread at a time.
 */
#include "data/database_adapter.h"

#include "data/journal_writes.h"
#include "data/nocase_collation.h"

#include <sqlite3.h>

#include <array>

namespace lb {
namespace {

// Readers and the writer only meet while the journal is being folded into the main file.
constexpr int kBusyTimeoutMs = 2000;

// SQLite counts the memory of every connection under one lock, taken for each of its allocations, so that
// the workers that read a list together wait on each other. Nothing here asks for the count. It can only be
// turned off before SQLite's first use, which is the first connection's opening.
void stopCountingMemory() {
    // A static local is initialised once, even when several threads open their first connection
    // together. The result is ignored: a refusal only leaves the counting on.
    static const int once = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)once;
}

QString conflictClause(std::optional<ConflictAlgorithm> algorithm) {
    // The order must follow `ConflictAlgorithm`, whose value is the index: `replace` is 4 and
    // picks "OR REPLACE".
    constexpr std::array kClauses{"OR ROLLBACK", "OR ABORT", "OR FAIL", "OR IGNORE", "OR REPLACE"};
    return algorithm ? kClauses[static_cast<size_t>(*algorithm)] : "";
}

// The keyword brings its own spaces, so an omitted clause leaves no trace in the SQL.
QString clause(const char* keyword, const QString& text) {
    return text.isEmpty() ? QString() : keyword + text;
}

// Both lists keep the order of `values`, so that the nth "?" receives the value of the nth column.
std::pair<QStringList, QVariantList> split(const ColumnValues& values) {
    QStringList columns;
    QVariantList arguments;
    for (const auto& [column, value] : values) {
        columns.append(column);
        arguments.append(value);
    }
    return {columns, arguments};
}

} // namespace

QString escapeForLike(QString text) {
    // The backslash goes first; later it would double the ones just added for "%" and "_". "5%_a"
    // becomes "5\%\_a".
    return text.replace('\\', "\\\\").replace('%', "\\%").replace('_', "\\_");
}

DatabaseAdapter::DatabaseAdapter(const QString& path, int flags)
    : filePath(path), connection(nullptr, sqlite3_close_v2) {
    stopCountingMemory();
    sqlite3* opened = nullptr;
    // Only writing connections go through the layer; a null name selects SQLite's default file
    // access.
    const char* layer = (flags & SQLITE_OPEN_READWRITE) ? JournalWrites::layerName() : nullptr;
    const int result =
        sqlite3_open_v2(path.toUtf8().constData(), &opened, flags | SQLITE_OPEN_NOMUTEX, layer);
    // SQLite usually hands out a handle even when opening fails, and it must still be closed.
    // Taking ownership before the check sees to that when the constructor throws.
    connection.reset(opened);
    if (result != SQLITE_OK)
        throw SqliteError(opened);
    // SQLite would settle for reading, and create companion files that stay read-only for good.
    if ((flags & SQLITE_OPEN_READWRITE) && sqlite3_db_readonly(opened, "main") == 1)
        throw SqliteError("the database is read-only");
    sqlite3_busy_timeout(opened, kBusyTimeoutMs);
    // Collations belong to a connection, not to the file, so each new one needs its own.
    NocaseCollation::install(opened);
}

DatabaseAdapter DatabaseAdapter::open(const QString& path) {
    return {path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE};
}

DatabaseAdapter DatabaseAdapter::openReadOnly(const QString& path) {
    return {path, SQLITE_OPEN_READONLY};
}

Statement DatabaseAdapter::prepare(const QString& sql) const {
    return {connection.get(), sql};
}

void DatabaseAdapter::execute(const QString& sql) {
    // Statements run one after another up to the first failure. Those before it stay in effect
    // unless a transaction surrounds the call.
    if (sqlite3_exec(connection.get(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw SqliteError(connection.get());
}

QList<Row> DatabaseAdapter::rawQuery(const QString& sql, const QVariantList& arguments) const {
    return prepare(sql).bindList(arguments).rows();
}

QList<Row> DatabaseAdapter::query(const QString& table, const QueryOptions& options) const {
    const QString columns = options.columns.isEmpty() ? "*" : options.columns.join(", ");
    const QString limit = options.limit ? QString::number(*options.limit) : QString();
    return rawQuery("SELECT " + columns + " FROM " + table + clause(" WHERE ", options.where) +
                        clause(" ORDER BY ", options.orderBy) + clause(" LIMIT ", limit),
                    options.whereArgs);
}

std::optional<Row> DatabaseAdapter::queryRow(const QString& sql, const QVariantList& arguments) const {
    // All rows are fetched before the first is picked, so a query that matches many should carry
    // its own LIMIT. `queryValue` steps only once.
    const QList<Row> rows = rawQuery(sql, arguments);
    return rows.isEmpty() ? std::nullopt : std::optional(rows.first());
}

QVariant DatabaseAdapter::queryValue(const QString& sql, const QVariantList& arguments) const {
    Statement statement = prepare(sql);
    return statement.bindList(arguments).step() ? statement.value(0) : QVariant();
}

qint64 DatabaseAdapter::rawInsert(const QString& sql, const QVariantList& arguments) {
    rawUpdate(sql, arguments);
    return sqlite3_last_insert_rowid(connection.get());
}

qint64 DatabaseAdapter::insert(const QString& table, const ColumnValues& values,
                               std::optional<ConflictAlgorithm> conflictAlgorithm) {
    const auto [columns, arguments] = split(values);
    // Columns a and b give "(a, b) VALUES (?, ?)". `values` must not be empty, as SQL has no
    // insert with empty brackets.
    return rawInsert("INSERT " + conflictClause(conflictAlgorithm) + " INTO " + table + " (" +
                         columns.join(", ") + ") VALUES (" + QStringList(columns.size(), "?").join(", ") +
                         ")",
                     arguments);
}

int DatabaseAdapter::rawUpdate(const QString& sql, const QVariantList& arguments) {
    // With arguments the text must be a single statement. Without them it may hold several, and
    // the count below is that of the last INSERT, UPDATE or DELETE; a statement of another kind
    // leaves an earlier count standing.
    if (!arguments.isEmpty())
        return prepare(sql).bindList(arguments).finish();
    execute(sql);
    return sqlite3_changes(connection.get());
}

int DatabaseAdapter::update(const QString& table, const ColumnValues& values, const QString& where,
                            const QVariantList& whereArgs,
                            std::optional<ConflictAlgorithm> conflictAlgorithm) {
    // Without columns the SET clause would be malformed.
    if (values.isEmpty())
        return 0;
    const auto [columns, arguments] = split(values);
    // Columns a and b give "SET a = ?, b = ?". The new values are bound before `whereArgs` because
    // their placeholders come first in the text.
    return rawUpdate("UPDATE " + conflictClause(conflictAlgorithm) + " " + table + " SET " +
                         columns.join(" = ?, ") + " = ?" + clause(" WHERE ", where),
                     arguments + whereArgs);
}

int DatabaseAdapter::remove(const QString& table, const QString& where, const QVariantList& whereArgs) {
    return rawDelete("DELETE FROM " + table + clause(" WHERE ", where), whereArgs);
}

void DatabaseAdapter::upsert(const QString& table, const std::pair<QString, QVariant>& key,
                             const ColumnValues& values) {
    // The key is part of the row so that the insert writes it too. SQLite counts matched rows even
    // if their values stay the same, so 0 means that the row is missing.
    const ColumnValues row = ColumnValues{key} + values;
    if (update(table, row, key.first + " = ?", {key.second}) == 0)
        insert(table, row);
}

void DatabaseAdapter::runInTransaction(const std::function<void()>& body) {
    // A joined body has no rollback of its own. Its exception must reach the outermost call; if it
    // is caught on the way, the writes made before it are committed with the rest.
    if (isInTransaction())
        return body();

    execute("BEGIN");
    try {
        body();
        // Stands inside the try because a commit can fail and leave the transaction open, which
        // the handler then ends.
        execute("COMMIT");
    } catch (...) {
        // Some failures make SQLite roll back by itself; either way the first error is the one to report.
        if (isInTransaction())
            sqlite3_exec(connection.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw;
    }
}

void DatabaseAdapter::releaseCache() {
    sqlite3_db_release_memory(connection.get());
}

void DatabaseAdapter::emptyJournal() {
    sqlite3* db = connection.get();
    // Without a wait, a reader in the way ends the attempt at once instead of holding up the
    // thread for up to two seconds. The usual timeout is restored before any error is thrown.
    sqlite3_busy_timeout(db, 0);
    const int result = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    // Busy is an expected outcome here, not a failure: the journal just stays for a later fold.
    if (result != SQLITE_OK && result != SQLITE_BUSY)
        throw SqliteError(db);
}

bool DatabaseAdapter::isInTransaction() const {
    // SQLite switches autocommit off from BEGIN until COMMIT or ROLLBACK, including a rollback it
    // performs by itself.
    return !sqlite3_get_autocommit(connection.get());
}

BatchAdapter DatabaseAdapter::batch() {
    return BatchAdapter(*this);
}

bool DatabaseAdapter::hasTable(const QString& table) const {
    // The comparison is case-sensitive, unlike table names in SQL statements.
    return queryValue("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?", {table}).isValid();
}

QStringList DatabaseAdapter::columnNames(const QString& table) const {
    return prepare("SELECT name FROM pragma_table_info(?)").bind(table).texts();
}

void DatabaseAdapter::addMissingColumns(const QString& table, const QStringList& definitions) {
    // Names are compared with case here but not by SQLite, so a definition must spell an existing
    // column as the table does, or adding it fails as a duplicate. "hash TEXT" is looked up as
    // "hash".
    const QStringList present = columnNames(table);
    for (const QString& definition : definitions)
        if (!present.contains(definition.section(' ', 0, 0)))
            execute("ALTER TABLE " + table + " ADD COLUMN " + definition);
}

void DatabaseAdapter::leaveUntouchedOnClose() {
    sqlite3_db_config(connection.get(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void BatchAdapter::commit() {
    // The queue is emptied before anything runs. If a statement fails, all of them are rolled back
    // and none is kept for another `commit`.
    const auto operations = std::exchange(queue, {});
    db.transaction([&] {
        for (const auto& [sql, arguments] : operations)
            db.rawUpdate(sql, arguments);
    });
}

} // namespace lb
