#pragma once

#include "data/statement.h"

#include <functional>
#include <type_traits>

namespace lb {

enum class ConflictAlgorithm { rollback, abort, fail, ignore, replace };

/// Columns and the values to write to them.
using ColumnValues = QList<std::pair<QString, QVariant>>;

/// `text` as a literal part of a LIKE pattern that ends in ESCAPE '\': its "%", "_" and "\" match only
/// themselves.
[[nodiscard]] QString escapeForLike(QString text);

/// The clauses of `DatabaseAdapter::query`; an empty one is left out.
struct QueryOptions {
    QStringList columns;
    QString where;
    QVariantList whereArgs;
    QString orderBy;
    std::optional<int> limit;
};

class BatchAdapter;

/// One SQLite connection, used by one thread at a time. Every failure throws `SqliteError`.
///
/// Table names, column names and clauses go into the SQL as they are and must come from the code;
/// whatever comes from outside is passed as a "?" parameter.
class DatabaseAdapter {
public:
    /// Opens the file, creating it when it is missing.
    [[nodiscard]] static DatabaseAdapter open(const QString& path);

    /// A connection of a worker's own. Take `path()` of the main one on the UI thread and pass it along.
    [[nodiscard]] static DatabaseAdapter openReadOnly(const QString& path);

    [[nodiscard]] const QString& path() const { return filePath; }

    /// For loops and large results. The statement must not outlive the connection.
    [[nodiscard]] Statement prepare(const QString& sql) const;

    /// Runs a text of any number of statements.
    void execute(const QString& sql);

    [[nodiscard]] QList<Row> rawQuery(const QString& sql, const QVariantList& arguments = {}) const;
    [[nodiscard]] QList<Row> query(const QString& table, const QueryOptions& options = {}) const;

    /// The first row of the result, if there is one.
    [[nodiscard]] std::optional<Row> queryRow(const QString& sql, const QVariantList& arguments = {}) const;

    /// The first value of the first row; invalid for NULL or no row.
    [[nodiscard]] QVariant queryValue(const QString& sql, const QVariantList& arguments = {}) const;

    /// Both give the connection's last inserted row id, which an ignored insert leaves as it was.
    qint64 rawInsert(const QString& sql, const QVariantList& arguments = {});
    qint64 insert(const QString& table, const ColumnValues& values,
                  std::optional<ConflictAlgorithm> conflictAlgorithm = {});

    /// These four give the number of rows changed.
    int rawUpdate(const QString& sql, const QVariantList& arguments = {});
    int update(const QString& table, const ColumnValues& values, const QString& where = {},
               const QVariantList& whereArgs = {}, std::optional<ConflictAlgorithm> conflictAlgorithm = {});
    int rawDelete(const QString& sql, const QVariantList& arguments = {}) {
        return rawUpdate(sql, arguments);
    }
    int remove(const QString& table, const QString& where = {}, const QVariantList& whereArgs = {});

    /// Writes `values` to the row that `key` names, which is created with its defaults when missing.
    void upsert(const QString& table, const std::pair<QString, QVariant>& key, const ColumnValues& values);

    /// Runs `body()` in a transaction and gives its result; an exception rolls all of it back.
    /// Inside another transaction it joins that one. The body never waits on the event loop.
    template <class Body>
    auto transaction(Body&& body) {
        using Result = std::invoke_result_t<Body>;
        if constexpr (std::is_void_v<Result>) {
            runInTransaction(std::ref(body));
        } else {
            std::optional<Result> result;
            runInTransaction([&] { result.emplace(body()); });
            return std::move(*result);
        }
    }

    [[nodiscard]] bool isInTransaction() const;

    [[nodiscard]] BatchAdapter batch();

    [[nodiscard]] bool hasTable(const QString& table) const;

    /// The table's columns in their order; none when there is no such table.
    [[nodiscard]] QStringList columnNames(const QString& table) const;

    /// Adds each column that the table lacks. A definition is the name and the rest: "hash TEXT".
    void addMissingColumns(const QString& table, const QStringList& definitions);

    /// Keeps the closing of this connection from folding the journal into the main file.
    void leaveUntouchedOnClose();

    /// Hands back the pages of the file that the connection keeps and no statement holds. It reads them
    /// again when it next needs them.
    void releaseCache();

    /// Folds what is left of the journal into the main file and cuts the journal to nothing. Gives up at
    /// once, leaving it as it is, while another connection reads or writes what it holds.
    void emptyJournal();

private:
    DatabaseAdapter(const QString& path, int flags);

    void runInTransaction(const std::function<void()>& body);

    QString filePath;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> connection;
};

/// Statements collected now and run later, in their order, in one transaction.
class BatchAdapter {
public:
    explicit BatchAdapter(DatabaseAdapter& db) : db(db) {}

    void execute(const QString& sql) { queue.append({sql, {}}); }
    void rawInsert(const QString& sql, const QVariantList& arguments) { queue.append({sql, arguments}); }
    void commit();

private:
    DatabaseAdapter& db;
    QList<std::pair<QString, QVariantList>> queue;
};

} // namespace lb
