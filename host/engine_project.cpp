/*
 * Turns the host's C++ description of the bundle into the plain C structure that the embedder
 * takes, and installs the plugins on the engine that results.
 */
#include "engine_project.h"

#include <array>

namespace lb::host {
namespace {

constexpr std::array kPlugins{
    "battery",  "localization", "secure_storage", "fullscreen", "video_playback",
    "gamepads", "permissions",  "screen_info",    "url_opener", "window_manager",
};

} // namespace

LbViewController* createViewController(const LbEmbedder& embedder, int width, int height,
                                       const EngineProject& project) {
    std::vector<const char*> arguments;
    for (const std::string& argument : project.arguments)
        arguments.push_back(argument.c_str());

    // Every pointer here borrows from `project` or from the local `arguments`, which ends with
    // this function, so the description holds only during the call. A null entry point means
    // "main".
    const LbProject description{
        .assets_path = project.assetsPath.c_str(),
        .icu_data_path = project.icuDataPath.c_str(),
        .app_library_path = project.appLibraryPath.c_str(),
        .entry_point = nullptr,
        .argument_count = static_cast<int>(arguments.size()),
        .arguments = arguments.data(),
    };
    return embedder.create_view_controller(width, height, &description);
}

void registerPlugins(const LbEmbedder& embedder, LbEngine* engine) {
    // The registrar is passed on unchecked and is null for an unknown name, so each entry of
    // `kPlugins` must be a name that the library knows.
    for (const char* name : kPlugins)
        embedder.register_plugin(embedder.get_plugin_registrar(engine, name));
}

} // namespace lb::host
