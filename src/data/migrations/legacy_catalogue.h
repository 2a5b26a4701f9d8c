#pragma once

// Writes the catalogue as it was before version 48, when systems and emulators had integer ids.
// A row whose id is taken, or whose system or operating system is missing, is skipped.

#include <initializer_list>

namespace lb {

class DatabaseAdapter;

namespace SqliteMigrations {

enum LegacyOs { kWindows = 1, kAndroid = 2, kLinux = 3, kMacOs = 4 };

enum LegacySystem {
    kDs = 7,
    kGameCube = 8,
    kPlayStation = 20,
    kPs2 = 21,
    kPsp = 22,
    k3ds = 51,
    kWii = 52,
    kSwitch = 53
};

struct AndroidApp {
    const char* package = nullptr;
    const char* activity = nullptr;
};

inline constexpr const char* kEdenActivity = "org.yuzu.yuzu_emu.activities.EmulationActivity";

struct LegacyEmulator {
    enum Trait { kPlain = 0, kDefault = 1, kRaCompatible = 2 };

    int id;
    LegacyOs os;
    LegacySystem system;
    const char* name;
    int traits = kPlain;
    AndroidApp app;
    /// None for a standalone emulator.
    const char* coreFile = nullptr;
};

/// A place where an emulator is often installed: a path, or on Android an app.
struct PossiblePath {
    LegacyOs os;
    const char* description;
    int priority;
    const char* path = nullptr;
    bool isDefault = false;
    AndroidApp app;
};

[[nodiscard]] constexpr PossiblePath androidPath(const char* description, int priority, AndroidApp app) {
    return {kAndroid, description, priority, nullptr, true, app};
}

[[nodiscard]] bool hasSystem(const DatabaseAdapter& db, int id);

void insertEmulators(DatabaseAdapter& db, std::initializer_list<LegacyEmulator> emulators);
void insertPossiblePaths(DatabaseAdapter& db, std::initializer_list<PossiblePath> paths);

/// The folder names under which other front ends keep each system's games.
void insertESDEFolderNames(DatabaseAdapter& db);
void insertLaunchBoxFolderNames(DatabaseAdapter& db);

} // namespace SqliteMigrations
} // namespace lb
