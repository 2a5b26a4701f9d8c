#pragma once

#include "engine.h"

#include <string>
#include <vector>

namespace lb::host {

/// The size of the window when it is not maximised, in 96-DPI units.
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

/// Describes the bundle to the engine. Paths are relative to the executable's folder.
struct EngineProject {
    std::string assetsPath = "data/assets";
    std::string icuDataPath = "data/icudtl.dat";
    std::string appLibraryPath = "data/app.so";
    std::vector<std::string> arguments;
};

/// Starts an engine on the project's main entry point. Null when it failed, which it has reported.
[[nodiscard]] LbViewController* createViewController(const LbEmbedder& embedder, int width, int height,
                                                     const EngineProject& project);

/// Installs the ten platform services, in their fixed order.
void registerPlugins(const LbEmbedder& embedder, LbEngine* engine);

} // namespace lb::host
