/*
 * Runs the start of the application as one fixed sequence and holds the objects it makes until
 * they are destroyed in reverse. The steps for logging and for the language are here.
 */
#include "app/application.h"

#include "base/error.h"
#include "base/logger_service.h"
#include "data/config_service.h"
#include "data/sqlite_service.h"
#include "data/user_config.h"
#include "i18n/localization_service.h"

namespace lb {

// The order matters: startLibrary uses the FileProvider from startMedia, and startLaunching uses
// the music player from startAudio and the settings from startLibrary.
Application::Application(QQuickWindow& window) {
    startLogging();
    startFullscreen();
    startInput(window);
    startMedia();
    startLanguage();
    startAudio();
    startLibrary();
    startScrapers();
    startLaunching();
    startOnline();
    showRoot(window);
    loadSounds();
}

Application::~Application() = default;

Application::Owned::~Owned() {
    // Popped one by one, because a vector's own destructor promises no order.
    while (!empty())
        pop_back();
    // Last, since an object may store something as it goes.
    SqliteService::closeDatabase();
}

void Application::startLogging() {
    LoggerService::init(ConfigService::getLogFilePath);
    LoggerService::i("Starting Lanternbay...");
}

void Application::startLanguage() {
    QString language;
    try {
        language = SqliteService::getUserConfig().value_or(Row()).value("app_language").toString();
    } catch (const std::exception& error) {
        LoggerService::w("Could not load saved language, defaulting to en: " + errorText(error));
    }
    // A missing row, an unset value and a failed read all leave the language empty, and so give
    // English.
    LocalizationService::instance().init(language.isEmpty() ? "en" : language);
}

} // namespace lb
