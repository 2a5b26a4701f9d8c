#include "engine_project.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <locale>
#include <stdexcept>

namespace {

/// The arguments after the program's name. One that is not UTF-8 is empty, so that all keep their places.
std::vector<std::string> commandLineArguments(int count, char** words) {
    const auto& utf8 =
        std::use_facet<std::codecvt<char32_t, char8_t, std::mbstate_t>>(std::locale::classic());
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i) {
        const std::u8string word(words[i], words[i] + std::strlen(words[i]));
        std::mbstate_t state{};
        const std::size_t valid = utf8.length(state, word.data(), word.data() + word.size(), word.size());
        arguments.emplace_back(valid == word.size() ? words[i] : "");
    }
    return arguments;
}

/// The loader maps a library without checking its length, and would crash on one that was cut short.
void checkWhole(const std::filesystem::path& library) {
    ElfW(Ehdr) header{};
    if (!std::ifstream(library, std::ios::binary).read(reinterpret_cast<char*>(&header), sizeof header))
        return;
    if (std::filesystem::file_size(library) <
        header.e_shoff + std::uintmax_t{header.e_shnum} * header.e_shentsize)
        throw std::runtime_error(library.string() + " is incomplete");
}

/// The library stays loaded until the process ends, as Qt cannot be unloaded.
const LbEmbedder& loadEmbedder(const lb::host::EngineProject& project) {
    const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / project.appLibraryPath;
    checkWhole(path);
    void* library = dlopen(path.c_str(), RTLD_LAZY);
    void* symbol = library ? dlsym(library, "lb_get_embedder") : nullptr;
    if (!symbol)
        throw std::runtime_error(dlerror());

    const LbEmbedder* embedder = reinterpret_cast<decltype(&lb_get_embedder)>(symbol)();
    if (embedder->version != LB_EMBEDDER_VERSION)
        throw std::runtime_error(path.string() + " belongs to another version");
    return *embedder;
}

int run(const lb::host::EngineProject& project) {
    const LbEmbedder& embedder = loadEmbedder(project);
    LbViewController* controller =
        lb::host::createViewController(embedder, lb::host::kWindowWidth, lb::host::kWindowHeight, project);
    if (!controller)
        return 1;

    LbEngine* engine = embedder.get_engine(controller);
    lb::host::registerPlugins(embedder, engine);
    const int exitCode = embedder.run(engine);
    embedder.destroy_view_controller(controller);
    return exitCode;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return run({.arguments = commandLineArguments(argc, argv)});
    } catch (const std::exception& error) {
        std::cerr << "Lanternbay cannot start: " << error.what() << '\n';
        return 1;
    }
}
