#pragma once

#include "base/error.h"
#include "models/row.h"

#include <QVariant>

#include <concepts>
#include <memory>
#include <optional>
#include <span>

struct sqlite3;
struct sqlite3_stmt;

namespace lb {

/// A failure reported by SQLite, with its own message.
class SqliteError : public Error {
public:
    using Error::Error;

    /// The connection's last failure.
    explicit SqliteError(sqlite3* connection);

    /// A file could not be written to or enlarged, as on a full disk.
    bool isWriteFailure = false;
};

/// One prepared statement, made by `DatabaseAdapter::prepare` and used again and again.
///
///     Statement games = db.prepare("SELECT filename FROM user_roms WHERE app_system_id = ?");
///     for (games.bind(systemId); games.step();)
///         names.append(games.text(0));
///
/// A parameter is a text, a number, a flag, `nullptr`, a `QVariant` or an optional of these; an empty
/// `QString` is the empty text, never NULL. Failures throw `SqliteError`.
class Statement {
public:
    /// Rewinds the statement and sets its parameters.
    template <class... Values>
    Statement& bind(const Values&... values) {
        rewind(sizeof...(values));
        [[maybe_unused]] int position = 0;
        (bindAt(++position, values), ...);
        return *this;
    }

    Statement& bindList(const QVariantList& values);

    /// Rewinds the statement and sets each parameter to a text in UTF-8. SQLite reads the texts where they
    /// are, so they must stay as they are until the statement has run: for rows written by the thousand.
    Statement& bindTexts(std::span<const QByteArrayView> texts);

    /// Moves to the next row; false when there is none.
    [[nodiscard]] bool step();

    /// Runs to the end with the parameters set before, and gives the number of rows changed.
    int finish();

    /// Runs a writing statement with these parameters, and gives the number of rows changed.
    template <class... Values>
    int run(const Values&... values) {
        return bind(values...).finish();
    }

    /// The first column of every remaining row.
    [[nodiscard]] QStringList texts();

    // Columns of the current row count from 0. NULL reads as the empty text or 0.
    [[nodiscard]] bool isNull(int column) const;
    [[nodiscard]] QString text(int column) const;
    [[nodiscard]] qint64 integer(int column) const;
    [[nodiscard]] double real(int column) const;
    [[nodiscard]] QVariant value(int column) const;

    /// Every remaining row, by column name. Of two columns with one name the later wins.
    [[nodiscard]] QList<Row> rows();

private:
    friend class DatabaseAdapter;
    Statement(sqlite3* connection, const QString& sql);

    void rewind(qsizetype parameterCount);
    void check(int result) const;

    void bindAt(int position, std::nullptr_t);
    void bindAt(int position, qint64 value);
    void bindAt(int position, double value);
    void bindAt(int position, const QString& value);
    void bindAt(int position, const QVariant& value);
    void bindAt(int position, const char* value) { bindAt(position, QString(value)); }
    void bindAt(int position, std::integral auto value) { bindAt(position, static_cast<qint64>(value)); }

    template <class T>
    void bindAt(int position, const std::optional<T>& value) {
        value ? bindAt(position, *value) : bindAt(position, nullptr);
    }

    std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> handle;
};

} // namespace lb
