/*
 * Reads and writes single keys of one INI file. Each call opens its own QSettings, so no object is
 * held between calls. Every change goes through `store`, which syncs before it returns and turns a
 * denied access into an `Error`.
 */
#include "platform/preferences.h"

#include "base/error.h"

#include <QSettings>
#include <QStandardPaths>

namespace lb::Preferences {
namespace {

QSettings openStore() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QSettings(folder + "/lanternbay/preferences.ini", QSettings::IniFormat);
}

/// An invalid value removes the key.
void store(const QString& key, const QVariant& value) {
    QSettings settings = openStore();
    // Read before the change so it can be put back. It is invalid when the key was absent, and
    // putting that back removes the key again.
    const QVariant previous = settings.value(key);
    const auto assign = [&](const QVariant& newValue) {
        newValue.isValid() ? settings.setValue(key, newValue) : settings.remove(key);
    };

    assign(value);
    settings.sync();
    if (settings.status() == QSettings::AccessError) {
        // QSettings would keep answering with the value that it failed to write.
        assign(previous);
        throw Error("Cannot write " + settings.fileName());
    }
}

} // namespace

std::optional<QString> getString(const QString& key) {
    const QVariant value = openStore().value(key);
    return value.isValid() ? std::optional(value.toString()) : std::nullopt;
}

std::optional<bool> getBool(const QString& key) {
    const QVariant value = openStore().value(key);
    return value.isValid() ? std::optional(value.toBool()) : std::nullopt;
}

void setString(const QString& key, const QString& value) {
    store(key, value);
}

void setBool(const QString& key, bool value) {
    store(key, value);
}

void remove(const QString& key) {
    // The empty QVariant is invalid, which `store` takes as removal.
    store(key, {});
}

} // namespace lb::Preferences
