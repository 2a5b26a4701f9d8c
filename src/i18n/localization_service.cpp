/*
 * Serves the interface texts from one JSON table per language and acts as the application's Qt
 * translator. Both `init` and `setLanguage` go through `use`, which settles on a supported code,
 * loads its table and tells listeners. Only `setLanguage` writes the preference.
 */
#include "i18n/localization_service.h"

#include "base/error.h"
#include "base/json_text.h"
#include "base/logger_service.h"
#include "platform/assets.h"
#include "platform/preferences.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>

namespace lb {
namespace {

constexpr auto kPreference = "translator_locale_key";
constexpr auto kLanguageMember = "translator_language_code";

// A failed read is logged and gives an empty table, with which `lookUp` answers "not found" for
// every key.
QHash<QString, QString> readTable(const QString& code) {
    QHash<QString, QString> table;
    try {
        const QJsonObject texts =
            QJsonDocument::fromJson(Assets::read("translations/" + code + ".json")).object();
        for (auto entry = texts.begin(); entry != texts.end(); ++entry)
            table.insert(entry.key(), entry.value().toString());
    } catch (const Error& error) {
        LoggerService::e("Error loading translations: " + errorText(error));
    }
    return table;
}

} // namespace

LocalizationService::LocalizationService() {
    // `language` is still empty here, so `use` does load the English table. The application object
    // must exist before the translator is installed.
    use("en");
    QCoreApplication::installTranslator(this);
}

const QStringList& LocalizationService::supportedLanguages() {
    static const QStringList codes{"en", "es", "pt", "ru", "zh", "zh_Hant", "fr", "de", "it", "id", "ja"};
    return codes;
}

void LocalizationService::init(const QString& startLanguage) {
    const QByteArray stored = Preferences::getString(kPreference).value_or(QString()).toUtf8();
    // A missing preference, unreadable JSON or a value that is no text all lead to
    // `startLanguage`; `use` then checks the code.
    use(QJsonDocument::fromJson(stored).object().value(kLanguageMember).toString(startLanguage));
}

void LocalizationService::setLanguage(const QString& code) {
    if (code == language)
        return;
    use(code);
    const QJsonObject choice{
        {kLanguageMember, language},
        {"translator_country_code", QJsonValue::Null},
        {"translator_script_code", QJsonValue::Null},
    };
    try {
        Preferences::setString(kPreference, toJsonText(choice));
    } catch (const Error& error) {
        // The new language stays in use for this run even if it could not be stored.
        LoggerService::e("Error storing the language: " + errorText(error));
    }
}

QString LocalizationService::lookUp(const QString& key) const {
    const auto entry = table.constFind(key);
    return entry != table.cend() ? *entry : key + " not found";
}

// The null text returned for a context tells Qt to show its source text.
QString LocalizationService::translate(const char* context, const char* key, const char*, int) const {
    // Lookups by key have no context. Those with one are Qt's own texts, which stay English.
    return context && *context ? QString() : lookUp(key);
}

void LocalizationService::use(const QString& code) {
    const QString chosen = supportedLanguages().contains(code) ? code : "en";
    if (chosen == language)
        return;
    language = chosen;
    table = readTable(language);
    // Emitted last, so that listeners who read texts at once get the new table.
    emit languageChanged();
}

} // namespace lb
