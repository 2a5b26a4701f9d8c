// The settings, the games, their media, and playing them.

#include "app/application.h"
#include "audio/music_player_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "data/sqlite_database_provider.h"
#include "i18n/translation.h"
#include "library/file_provider.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "library/sqlite_config_provider.h"
#include "online/updates/systems_update_service.h"
#include "ui/widgets/app_notification.h"
#include "ui/widgets/file_picker.h"

namespace lb {
namespace {

// The title is taken by value because the coroutine is suspended while the picker is open.
QCoro::Task<QString> pickFolder(QString title) {
    const PickRequest request{.kind = PickKind::folder, .title = title};
    const std::optional<QString> folder = co_await FilePicker::pick(request);
    // A picker closed without a choice gives an empty string, so the caller has to treat empty as
    // no folder.
    co_return folder.value_or(QString());
}

} // namespace

void Application::startMedia() {
    try {
        // The provider is owned before initialize runs. If that throws, the object stays, and
        // startLibrary can still connect to it.
        create<FileProvider>().initialize();
    } catch (const std::exception& error) {
        LoggerService::e("Error initializing FileProvider: " + errorText(error));
    }
}

void Application::startLibrary() {
    auto& config = create<SqliteConfigProvider>();
    auto& database = create<SqliteDatabaseProvider>();
    // All connections are made before initialize below, so that a signal sent during it finds its
    // receivers.
    connect(&config, &SqliteConfigProvider::databaseOpened, this, &SystemsUpdateService::initialize);
    connect(&config, &SqliteConfigProvider::catalogueChanged, &FileProvider::instance(),
            &FileProvider::reload);
    // The database is also the context object, so the connection ends with it and the captured
    // reference is not used afterwards.
    connect(&config, &SqliteConfigProvider::gamesChanged, &database, [&database] { database.refresh(); });
    connect(&config, &SqliteConfigProvider::saveFailed, this,
            [] { AppNotification::showNotification(translate("failed_to_save_setting"), ToastKind::error); });
    config.setFolderPicker(pickFolder);

    // One block for all the steps, as the later ones build on the settings: if config.initialize
    // throws, the database is not initialised and nothing is read ahead. The error is logged and
    // the start goes on.
    try {
        config.initialize();
        database.initialize();
        // The workers read while the window is made; the scan itself begins on the main screen.
        config.readAheadForStartupScan();
    } catch (const std::exception& error) {
        LoggerService::e("Error initializing database providers: " + errorText(error));
    }
}

void Application::startLaunching() {
    auto& games = create<GameService>();
    connect(&games, &GameService::playTimeNotSaved, this, [] {
        AppNotification::showNotification(translate("play_time_not_saved_yet"), ToastKind::error,
                                          {.notificationId = "play_time_not_saved"});
    });
    // By now startLibrary has initialised the settings, so this serves a database that is opened
    // later; the queued call below makes the first attempt.
    connect(&SqliteConfigProvider::instance(), &SqliteConfigProvider::databaseOpened, &games,
            &GameService::storeUnsavedPlayTime);
    // Once there is a window to say so in.
    QMetaObject::invokeMethod(&games, &GameService::storeUnsavedPlayTime, Qt::QueuedConnection);
    auto& launches = create<GameLaunchManager>();
    // The music player comes from startAudio, which must have run. It is also destroyed after the
    // launch manager, having been made before it.
    auto& music = MusicPlayerService::instance();
    connect(&launches, &GameLaunchManager::sessionBegan, &music, &MusicPlayerService::pauseForGame);
    connect(&launches, &GameLaunchManager::sessionEnded, &music, &MusicPlayerService::resumeAfterGame);
}

} // namespace lb
