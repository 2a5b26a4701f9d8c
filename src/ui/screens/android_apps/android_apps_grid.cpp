/*
 * Shows the apps of one system as a grid, loads them in the background and starts the selected
 * one. Showing the page takes the input and begins loadApps(), which fills the model once the
 * games and their icons are there. Navigation goes through moveTo(), which checks the range, and
 * then select(), which does not.
 */
#include "ui/screens/android_apps/android_apps_grid.h"

#include "audio/sfx_service.h"
#include "base/error.h"
#include "base/logger_service.h"
#include "library/android_service.h"
#include "library/game_service.h"
#include "ui/widgets/responsive.h"

namespace lb {
namespace {

QByteArray iconOf(const QString& packageName) {
    if (packageName.isEmpty())
        return {};
    try {
        return AndroidService::getAppIcon(packageName).value_or(QByteArray());
    } catch (const std::exception&) {
        // A host without apps. The tile shows the robot.
        return {};
    }
}

} // namespace

void AndroidAppsGrid::onShow() {
    // The function itself is kept, not its result, so the column count is asked for at each key
    // press and follows a change of layout. With 10 apps in 4 columns, down from index 7 is cut to
    // 9, while up from index 2 gives -2, which moveTo() ignores.
    const auto columns = Responsive::getAndroidAppsCrossAxisCount;
    takeInput("android_apps_grid",
              {
                  .onSelect = [this] { launchSelected(); },
                  .onBack = [this] { goBack(); },
                  .onNavigateUp = [=, this] { moveTo(selected - columns()); },
                  .onNavigateDown = [=, this] { moveTo(std::min(selected + columns(), count() - 1)); },
                  .onNavigateLeft = [this] { moveTo(selected - 1); },
                  .onNavigateRight = [this] { moveTo(selected + 1); },
              });
    loadApps();
}

QCoro::Task<> AndroidAppsGrid::loadApps() {
    const Guard shown = guard();
    QList<GameModel> games;
    try {
        games = co_await GameService::loadGamesForSystem(system);
    } catch (const std::exception& error) {
        // After a failure the list stays empty and loading still ends below, so the page shows no
        // apps instead of waiting for ever.
        LoggerService::e("Error loading Android apps: " + errorText(error));
    }
    if (!shown)
        co_return;

    QList<AndroidApp> loaded;
    for (const GameModel& app : std::as_const(games))
        loaded.append({app.name, app.romPath, iconOf(app.romPath)});
    model.setItems(std::move(loaded));
    loading = false;
    emit changed();
}

void AndroidAppsGrid::moveTo(int index) {
    if (index < 0 || index >= count() || index == selected)
        return;
    movement.noteMove({});
    select(index);
}

// Signals even when the index is unchanged. The caller has to pass an index within the model,
// since launchSelected() uses it unchecked.
void AndroidAppsGrid::select(int index) {
    selected = index;
    emit changed();
    emit selectionMade();
}

void AndroidAppsGrid::launchSelected() {
    if (count() == 0)
        return;
    const QString packageName = model.items()[selected].packageName;
    SfxService::instance().playEnterSound();
    LoggerService::i("Launching Android app: " + packageName);
    // A failed launch is only logged, so the exception does not reach the input handler.
    try {
        AndroidService::launchPackage(packageName);
    } catch (const std::exception& error) {
        LoggerService::e(errorText(error));
    }
}

void AndroidAppsGrid::goBack() {
    SfxService::instance().playBackSound();
    close();
}

} // namespace lb
