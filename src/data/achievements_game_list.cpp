#include "data/achievements_game_list.h"

#include "base/logger_service.h"
#include "data/schema_sql.h"
#include "data/sqlite_service.h"
#include "platform/assets.h"

#include <QCryptographicHash>

namespace lb::SqliteService {
namespace {

/// The position after the next `marker`; the end of the text when there is none.
qsizetype skipPast(QStringView text, qsizetype from, QStringView marker) {
    const qsizetype found = text.indexOf(marker, from);
    return found < 0 ? text.size() : found + marker.size();
}

QByteArray readAsset() {
    return Assets::read("data/ra_insert.sql");
}

/// Changes when the asset does, and when rows are added to the table or taken from it.
QString fingerprint(const DatabaseAdapter& db, const QByteArray& asset) {
    const QString rows =
        db.queryValue("SELECT COUNT(*) || ' ' || TOTAL(game_id) FROM app_ra_game_list").toString();
    return QCryptographicHash::hash(asset, QCryptographicHash::Md5).toHex() + ' ' + rows;
}

void fill(DatabaseAdapter& db, const QByteArray& asset) {
    db.execute("DELETE FROM app_ra_game_list; DELETE FROM app_ra_game_list_source");
    BatchAdapter batch = db.batch();
    for (const QString& statement : parseSqlStatements(QString::fromUtf8(asset)))
        batch.execute(statement);
    batch.commit();
    db.insert("app_ra_game_list_source", {{"fingerprint", fingerprint(db, asset)}});
}

} // namespace

void refreshRetroAchievementsData() {
    try {
        DatabaseAdapter& db = getDatabase();
        db.transaction([&] {
            LoggerService::i("Refreshing local RetroAchievements game database...");
            db.execute(Schema::kAchievementsTables);
            // Filling takes far longer than the rest of the start, and nearly always changes nothing.
            const QByteArray asset = readAsset();
            if (db.queryValue("SELECT fingerprint FROM app_ra_game_list_source") != fingerprint(db, asset))
                fill(db, asset);
        });
        LoggerService::i("RetroAchievements database synchronized successfully.");
    } catch (const std::exception& error) {
        LoggerService::e("Failed to refresh RetroAchievements data", errorText(error));
    }
}

void insertAchievementsGameList(DatabaseAdapter& db) {
    db.transaction([&] { fill(db, readAsset()); });
}

QStringList parseSqlStatements(QStringView text) {
    QStringList statements;
    QString current;
    const auto endStatement = [&] {
        if (const QString statement = std::exchange(current, {}).trimmed(); !statement.isEmpty())
            statements.append(statement);
    };

    for (qsizetype position = 0; position < text.size();) {
        const QChar character = text[position];
        const QChar next = position + 1 < text.size() ? text[position + 1] : QChar();
        if (character == '\'' || character == '"') {
            // A doubled quote reads as two strings side by side, which comes to the same.
            const qsizetype end = skipPast(text, position + 1, text.sliced(position, 1));
            current += text.sliced(position, end - position);
            position = end;
        } else if (character == '-' && next == '-') {
            position = skipPast(text, position + 2, u"\n");
        } else if (character == '/' && next == '*') {
            position = skipPast(text, position + 2, u"*/");
        } else if (character == ';') {
            endStatement();
            ++position;
        } else {
            current += character;
            ++position;
        }
    }
    endStatement();
    return statements;
}

} // namespace lb::SqliteService
