#pragma once

#include "base/logger_service.h"
#include "data/database_adapter.h"

namespace lb::SqliteMigrations {

using Action = std::function<void(DatabaseAdapter&)>;

/// Turns a database of the version before into one of `version`.
///
/// A step is history: it spells out the tables as they were, and never borrows from today's schema.
/// It runs in a transaction with foreign keys off, so nothing cascades and nothing is checked.
struct Migration {
    int version = 0;
    QString title;
    Action run;
    /// Logged after the commit, following "Migration v<version> ".
    QString closing;
    /// A failure is logged and undone, and the chain goes on.
    bool mayFail = false;
    /// In place of "Error in migration v<version>: ".
    QString errorPrefix;
};

// The table of steps, by range. A new step goes at the end of the last one.
[[nodiscard]] QList<Migration> versions5To14();
[[nodiscard]] QList<Migration> versions15To35();
[[nodiscard]] QList<Migration> versions36To47();
[[nodiscard]] QList<Migration> versions48To52();
[[nodiscard]] QList<Migration> versions53To67();
[[nodiscard]] QList<Migration> versionsFrom68();

/// Runs the SQL, then logs the line.
[[nodiscard]] Action runSql(const QString& sql, const QString& logLine);

[[nodiscard]] Action inOrder(const QList<Action>& actions);

/// What `addColumns` logs for each column; "{column}" and "{table}" are filled in.
struct ColumnLog {
    const char* added;
    const char* present = nullptr;
};

inline constexpr const char* kAlreadyExists = "Column {column} already exists";
inline constexpr ColumnLog kAdded{"Column {column} added"};
inline constexpr ColumnLog kAddedOrExists{kAdded.added, kAlreadyExists};
inline constexpr ColumnLog kAddedTo{"Column {column} added to {table}"};
inline constexpr ColumnLog kAddedToOrExists{kAddedTo.added, kAlreadyExists};

/// Adds each column that the table lacks. A definition is the name and the rest: "hash TEXT".
[[nodiscard]] Action addColumns(const QString& table, const QStringList& definitions,
                                ColumnLog log = kAddedTo);

/// A new definition for a table, and how its rows get there.
struct Rebuild {
    QString table;
    /// What stands between the brackets of CREATE TABLE.
    QString definition;
    /// An SQL expression for each column that is not copied by name; the old row is called "old".
    QMap<QString, QString> computed;
    /// What follows "FROM <table> old": joins, a filter, an order.
    QString clauses;
    /// Of the rows that clash under a new constraint the first is kept, instead of failing the step.
    bool dropsClashes = false;
};

/// Replaces the table, dropping its indexes. Columns that the old one lacks take their defaults, and a
/// missing table is created empty.
void rebuildTable(DatabaseAdapter& db, const Rebuild& rebuild);

/// Older releases rebuilt a few tables in several statements without a transaction, and one that broke off
/// left the rows under another name. Puts them back where the table is missing or empty, and else adds those
/// that it lacks, so that no row is lost.
void recoverInterruptedRebuilds(DatabaseAdapter& db);

/// An order for game rows that puts first the duplicate the player would miss.
inline constexpr const char* kMostValuedGameFirst =
    " ORDER BY old.is_favorite IS 1 DESC, old.play_time DESC, old.last_played DESC";

} // namespace lb::SqliteMigrations
