/*
 * Keeps two small facts in the preferences between runs: a flag that is used up by reading it, and
 * a JSON object of seconds by ROM path, written and read back under one key.
 */
#include "library/game_session_persistence.h"

#include "base/error.h"
#include "base/json_text.h"
#include "base/logger_service.h"
#include "platform/preferences.h"

#include <QJsonObject>

namespace lb {
namespace {

constexpr auto kUnsavedPlayTime = "unsaved_play_time";

} // namespace

bool GameSessionPersistence::consumeSkipStartupScan() {
    constexpr auto kPreference = "game_session_skip_startup_scan";
    try {
        const bool skip = Preferences::getBool(kPreference).value_or(false);
        // Removed before the answer is given. If the removal throws, the answer is false, so a
        // flag that cannot be cleared does not hold back the scan.
        if (skip)
            Preferences::remove(kPreference);
        return skip;
    } catch (const std::exception& error) {
        LoggerService::e("Error consuming skip startup scan flag: " + errorText(error));
        return false;
    }
}

QHash<QString, qint64> GameSessionPersistence::unsavedPlayTime() {
    QHash<QString, qint64> seconds;
    const QString text = Preferences::getString(kUnsavedPlayTime).value_or(QString());
    const QJsonObject kept = QJsonDocument::fromJson(text.toUtf8()).object();
    for (auto entry = kept.begin(); entry != kept.end(); ++entry) {
        // toInteger gives 0 for a value that is not a whole number, such as 12.5 or a string, so
        // this drops those along with zero and negative seconds.
        if (const qint64 played = entry.value().toInteger(); played > 0)
            seconds.insert(entry.key(), played);
    }
    return seconds;
}

void GameSessionPersistence::keepUnsavedPlayTime(const QHash<QString, qint64>& seconds) {
    if (seconds.isEmpty()) {
        Preferences::remove(kUnsavedPlayTime);
        return;
    }
    QJsonObject kept;
    for (auto entry = seconds.begin(); entry != seconds.end(); ++entry)
        kept.insert(entry.key(), entry.value());
    Preferences::setString(kUnsavedPlayTime, toJsonText(kept));
}

} // namespace lb
