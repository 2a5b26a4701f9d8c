/*
 * Serves settings from one JSON object that is read at first use and then kept in `loaded` until
 * `reload` drops it. Lookups and `set` all go through `settings()`, so a replaced value is seen by
 * `value` and `address` alike. A file that fails to read or parse is logged once and leaves an
 * empty object, which makes every setting read as empty.
 */
#include "platform/build_settings.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "platform/assets.h"

#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>

#include <optional>

namespace lb::BuildSettings {
namespace {

std::optional<QJsonObject> loaded;

QJsonObject readSettings() {
    try {
        QJsonParseError status;
        const QJsonDocument document = QJsonDocument::fromJson(Assets::read("services.json"), &status);
        if (status.error != QJsonParseError::NoError)
            throw Error(status.errorString());
        return document.object();
    } catch (const Error& error) {
        LoggerService::e("Error reading services.json: " + errorText(error));
        return {};
    }
}

QJsonObject& settings() {
    if (!loaded)
        loaded = readSettings();
    return *loaded;
}

} // namespace

QString value(const QString& key) {
    return settings().value(key).toString();
}

QUrl address(const QString& key, const QString& path) {
    QString base = value(key);
    if (base.isEmpty())
        return {};
    if (!isSecureAddress(QUrl(base))) {
        LoggerService::w("Ignoring the setting " + key + ": it is not a secure address");
        return {};
    }
    if (base.endsWith('/') && path.startsWith('/'))
        base.chop(1);
    return QUrl(base + path);
}

bool isSecureAddress(const QUrl& address) {
    const QString scheme = address.scheme();
    if (scheme == "https" || scheme == "wss")
        return !address.host().isEmpty();
    const bool loopback = address.host() == "localhost" || QHostAddress(address.host()).isLoopback();
    return loopback && (scheme == "http" || scheme == "ws");
}

void set(const QString& key, const QString& value) {
    settings().insert(key, value);
}

void reload() {
    loaded.reset();
}

} // namespace lb::BuildSettings
