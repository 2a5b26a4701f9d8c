#include "data/statement.h"

#include <sqlite3.h>

namespace lb {
namespace {

QString failureText(sqlite3* connection) {
    const QString text = QString::fromUtf8(sqlite3_errmsg(connection));
    // "disk I/O error" alone does not tell a full disk from a broken one.
    const int cause = sqlite3_errcode(connection) == SQLITE_IOERR ? sqlite3_system_errno(connection) : 0;
    return cause == 0 ? text : text + " (" + qt_error_string(cause) + ')';
}

} // namespace

SqliteError::SqliteError(sqlite3* connection) : Error(failureText(connection)) {
    const int code = sqlite3_extended_errcode(connection);
    isWriteFailure = code == SQLITE_IOERR_WRITE || code == SQLITE_IOERR_SHMSIZE;
}

Statement::Statement(sqlite3* connection, const QString& sql) : handle(nullptr, sqlite3_finalize) {
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* prepared = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(connection, text.constData(), -1, &prepared, &rest) != SQLITE_OK)
        throw SqliteError(connection);
    handle.reset(prepared);
    if (!prepared || !QByteArrayView(rest).trimmed().isEmpty())
        throw SqliteError("Expected exactly one statement: " + sql);
}

Statement& Statement::bindList(const QVariantList& values) {
    rewind(values.size());
    for (int position = 0; const QVariant& value : values)
        bindAt(++position, value);
    return *this;
}

Statement& Statement::bindTexts(std::span<const QByteArrayView> texts) {
    rewind(static_cast<qsizetype>(texts.size()));
    for (int position = 0; const QByteArrayView text : texts) {
        // SQLite takes a missing text for NULL, and an empty one is never that.
        const char* const characters = text.isNull() ? "" : text.data();
        check(sqlite3_bind_text(handle.get(), ++position, characters, static_cast<int>(text.size()),
                                SQLITE_STATIC));
    }
    return *this;
}

bool Statement::step() {
    const int result = sqlite3_step(handle.get());
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        throw SqliteError(sqlite3_db_handle(handle.get()));
    return result == SQLITE_ROW;
}

int Statement::finish() {
    while (step()) {
    }
    return sqlite3_changes(sqlite3_db_handle(handle.get()));
}

QStringList Statement::texts() {
    QStringList result;
    while (step())
        result.append(text(0));
    return result;
}

bool Statement::isNull(int column) const {
    return sqlite3_column_type(handle.get(), column) == SQLITE_NULL;
}

QString Statement::text(int column) const {
    const auto* utf8 = reinterpret_cast<const char*>(sqlite3_column_text(handle.get(), column));
    return QString::fromUtf8(utf8, sqlite3_column_bytes(handle.get(), column));
}

qint64 Statement::integer(int column) const {
    return sqlite3_column_int64(handle.get(), column);
}

double Statement::real(int column) const {
    return sqlite3_column_double(handle.get(), column);
}

QVariant Statement::value(int column) const {
    switch (sqlite3_column_type(handle.get(), column)) {
    case SQLITE_INTEGER:
        return integer(column);
    case SQLITE_FLOAT:
        return real(column);
    case SQLITE_TEXT:
        return text(column);
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const char*>(sqlite3_column_blob(handle.get(), column));
        return QByteArray(bytes, sqlite3_column_bytes(handle.get(), column));
    }
    default:
        return {};
    }
}

QList<Row> Statement::rows() {
    QList<Row> result;
    QStringList names;
    while (step()) {
        // Asked only now: the first step prepares the statement again when the schema has changed.
        for (int column = names.size(); column < sqlite3_column_count(handle.get()); ++column)
            names.append(QString::fromUtf8(sqlite3_column_name(handle.get(), column)));

        Row& row = result.emplace_back();
        for (int column = 0; column < names.size(); ++column)
            row.insert(names[column], value(column));
    }
    return result;
}

void Statement::rewind(qsizetype parameterCount) {
    sqlite3_reset(handle.get());
    if (parameterCount != sqlite3_bind_parameter_count(handle.get()))
        throw SqliteError("Wrong number of parameters: " + QString::fromUtf8(sqlite3_sql(handle.get())));
}

void Statement::check(int result) const {
    if (result != SQLITE_OK)
        throw SqliteError(sqlite3_db_handle(handle.get()));
}

void Statement::bindAt(int position, std::nullptr_t) {
    check(sqlite3_bind_null(handle.get(), position));
}

void Statement::bindAt(int position, qint64 value) {
    check(sqlite3_bind_int64(handle.get(), position, value));
}

void Statement::bindAt(int position, double value) {
    check(sqlite3_bind_double(handle.get(), position, value));
}

void Statement::bindAt(int position, const QString& value) {
    const QByteArray utf8 = value.toUtf8();
    check(sqlite3_bind_text(handle.get(), position, utf8.constData(), utf8.size(), SQLITE_TRANSIENT));
}

void Statement::bindAt(int position, const QVariant& value) {
    if (value.isNull())
        return bindAt(position, nullptr);

    switch (value.typeId()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return bindAt(position, value.toLongLong());
    case QMetaType::Float:
    case QMetaType::Double:
        return bindAt(position, value.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = value.toByteArray();
        return check(
            sqlite3_bind_blob(handle.get(), position, bytes.constData(), bytes.size(), SQLITE_TRANSIENT));
    }
    default:
        return bindAt(position, value.toString());
    }
}

} // namespace lb
