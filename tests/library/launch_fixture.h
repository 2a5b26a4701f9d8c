/*
 * Sets up what a launch test needs: a library with one system and one game, a clock that moves
 * when told to, and the services around a launch. The constructor stores the definition first,
 * reopens the library, then looks the system up and adds the game. Tests choose an emulator, call
 * launch, and read the outcome back through game, which asks the database anew each time.
 */
#pragma once

#include "audio/sfx_service.h"
#include "data/emulator_choice.h"
#include "data/system_catalogue.h"
#include "i18n/localization_service.h"
#include "input/input_layer.h"
#include "library/game_launch_manager.h"
#include "library/game_service.h"
#include "support/stub_emulator.h"
#include "support/test_library.h"
#include "support/test_support.h"

namespace lb::test {

/// A library with the system "toy", which has two cores and a standalone emulator, and one game for it.
/// The clock stands still.
struct LaunchFixture : testing::Test {
    LaunchFixture() {
        library.downloadDefinition("toy.json", R"({
            "system": {"id": "toy", "name": "Toy", "extensions": ["rom"]},
            "emulators": [
                {"name": "Red", "unique_id": "toy.ra.red", "default_core": true, "platforms": {
                    "linux": {"executable": "retroarch", "args": "-L red_libretro.so {file.path}"},
                    "windows": {"executable": "retroarch.exe", "args": "-L cores\\red_libretro.dll {file.path}"}}},
                {"name": "Blue", "unique_id": "toy.ra.blue", "platforms": {
                    "linux": {"executable": "retroarch", "args": "-L blue_libretro.so {file.path}"}}},
                {"name": "Solo", "unique_id": "toy.solo", "platforms": {
                    "linux": {"executable": "solo", "args": "--full \"{file.path}\""},
                    "windows": {"executable": "solo.exe", "args": "{file.path}"}}}]})");
        // The definition was written after the library had been opened, so the library is opened
        // again before "toy" is looked up.
        TestLibrary::reopen();
        toy = SqliteService::getSystemByFolderName("toy");
        library.addGame("toy", kFilename);
        library.startLog();
    }

    /// The catalogue keeps the system's emulators, but its file no longer says how to start them.
    void dropCommands() const { library.downloadDefinition("toy.json", R"({"system": {"id": "toy"}})"); }

    void useStandalone(const StubEmulator& emulator) const {
        SqliteService::setStandaloneEmulatorPath("toy.solo", emulator.path());
    }

    /// As it is stored now.
    [[nodiscard]] GameModel game(const QString& filename = kFilename) const {
        // Throws if no such game is stored, which ends the test at once.
        return GameService::getGameDetails(toy, filename).value();
    }

    GameLaunchResult launch(const QString& filename = kFilename) {
        return await(service->launchGame(&caller, toy, game(filename)));
    }

    // Quotes, spaces and a placeholder in the name make each launch show whether the path still
    // arrives as one unchanged argument.
    static constexpr auto kFilename = "Odd \"name\" {emulator_path} (USA).rom";

    TestLibrary library;
    FrozenClock frozen;
    LocalizationService texts;
    SfxService sounds;
    InputLayer screen{"screen", 0, {}};
    // Optional so that a test can destroy the service, as quitting does, or replace it, as a new
    // start does. Members go in reverse order, so the service is gone before the sounds, the clock
    // and the library.
    std::optional<GameService> service{std::in_place};
    QObject caller;
    SystemModel toy;
};

} // namespace lb::test
