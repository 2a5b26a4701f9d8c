/*
 * Finds the user's "retroarch.cfg", takes folder settings from it, and lists the folders where
 * cores may lie. The search for the file begins beside the executable recorded in the database and
 * falls back to fixed places for the platform. A file that parses is cached in the service, while
 * a failed attempt leaves the cache empty and is made again at the next call. The list of core
 * folders does not use that cache: on Linux it reads the config in the user's own folder at each
 * call.
 */
#include "library/retroarch_config_service.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "data/emulator_queries.h"

#include <QDir>
#include <QSysInfo>

namespace lb {
namespace {

constexpr auto kConfigFileName = "retroarch.cfg";

QString beside(const QString& file, const QString& name) {
    return QFileInfo(file).dir().filePath(name);
}

bool isFile(const QString& path) {
    return QFileInfo(path).isFile();
}

// An XDG_CONFIG_HOME that is set but empty counts as unset, so both give "~/.config/retroarch".
QString linuxUserFolder() {
    const QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    return (configHome.isEmpty() ? QDir::homePath() + "/.config" : configHome) + "/retroarch";
}

// Each failure, a database error included, is logged and ends as an empty text, which sends
// getMergedConfig on to the usual places.
QString configBesideUsersRetroArch() {
    try {
        const QString executable = EmulatorRepository::getRetroArchExecutablePath();
        if (executable.isEmpty()) {
            LoggerService::w("No RetroArch emulator path found in user_emulator_config!");
            return {};
        }
        const QString candidate = beside(executable, kConfigFileName);
        if (isFile(candidate))
            return candidate;
        LoggerService::w("retroarch.cfg not found at: " + candidate);
    } catch (const std::exception& error) {
        LoggerService::e("Error checking database for RetroArch: " + errorText(error));
    }
    return {};
}

QString configInUsualPlace(OperatingSystem os) {
    const QStringList places =
        os == OperatingSystem::Windows
            ? QStringList{"C:\\RetroArch-Win64\\retroarch.cfg", "C:\\RetroArch\\retroarch.cfg",
                          QDir(qEnvironmentVariable("APPDATA")).filePath("RetroArch/retroarch.cfg")}
            : QStringList{linuxUserFolder() + '/' + kConfigFileName};
    // The order of the list is the order of preference, as the search stops at the first file that
    // exists.
    const auto found = std::ranges::find_if(places, isFile);
    return found == places.end() ? QString() : *found;
}

/// Empty for a setting that is left to RetroArch.
QString extractValue(const QString& line) {
    // Takes all that follows the first "=", so a path that contains "=" stays whole. A line
    // without one gives an empty value.
    QString value = line.section('=', 1).trimmed();
    // The size check comes first because front() and back() need a character, and because a lone
    // quote would otherwise match itself.
    if (value.size() >= 2 && value.front() == value.back() && (value.front() == '"' || value.front() == '\''))
        value = value.mid(1, value.size() - 2);
    return value == "default" ? QString() : value;
}

/// The folder that the last line for `key` names.
QString folderSetting(const QString& config, const QString& key, const QString& configPath,
                      OperatingSystem os) {
    QString value;
    for (const QStringView line : QStringView(config).split('\n')) {
        // A setting that is commented out does not match, as its trimmed line starts with "#". The
        // loop runs on after a match so that a later line replaces an earlier one, even with an
        // empty value.
        if (line.trimmed().startsWith(key))
            value = extractValue(line.toString());
    }
    // A leading colon stands for the folder of the config file: with the config in "C:\RetroArch",
    // ":\saves" is cut to "saves" and becomes "C:\RetroArch\saves".
    if (value.startsWith(":\\") || value.startsWith(":/"))
        return QDir::toNativeSeparators(beside(configPath, value.mid(2)));
    // Only the tilde is cut, so the slash that remains joins the rest to the home folder. Qt does
    // not expand "~" by itself.
    if (os == OperatingSystem::Linux && value.startsWith("~/"))
        return QDir::homePath() + value.mid(1);
    return value;
}

QString configuredCoresFolder(const QString& configPath) {
    try {
        return folderSetting(QString::fromUtf8(readFile(configPath)), "libretro_directory", configPath,
                             OperatingSystem::Linux);
    } catch (const Error&) {
        return {}; // RetroArch writes the file only when it has run once.
    }
}

} // namespace

RetroArchConfig RetroArchConfigService::getMergedConfig() {
    if (cachedConfig)
        return *cachedConfig;

    QString candidate = configBesideUsersRetroArch();
    if (candidate.isEmpty())
        candidate = configInUsualPlace(os);
    try {
        // parseConfig throws before the assignment takes place, so a failure leaves the cache
        // empty.
        if (!candidate.isEmpty())
            cachedConfig = parseConfig(candidate, os);
    } catch (const Error& error) {
        LoggerService::e("Error parsing RetroArch config at " + candidate + ": " + errorText(error));
    }
    // After a failed parse the result still names the file that was tried, with empty folders.
    // When no file was found, the path is empty as well.
    return cachedConfig.value_or(RetroArchConfig{.configPath = candidate});
}

RetroArchConfig RetroArchConfigService::parseConfig(const QString& path, OperatingSystem os) {
    if (!isFile(path))
        throw Error("RetroArch config file not found at " + path);
    try {
        const QString config = QString::fromUtf8(readFile(path));
        return {.configPath = path,
                .systemDirectory = folderSetting(config, "system_directory", path, os),
                .savefileDirectory = folderSetting(config, "savefile_directory", path, os),
                .savestateDirectory = folderSetting(config, "savestate_directory", path, os)};
    } catch (const Error& error) {
        LoggerService::e("Error parsing RetroArch config: " + errorText(error));
        // Logged here for direct callers, then passed on, so that empty folders are not mistaken
        // for settings that were left to RetroArch.
        throw;
    }
}

QStringList RetroArchConfigService::coresFolders(const QString& executable, OperatingSystem os) {
    QStringList folders{beside(executable, "cores")};
    if (os == OperatingSystem::Linux) {
        // Qt says "arm64" where Debian's library folders say "aarch64", which gives
        // "/usr/lib/aarch64-linux-gnu/libretro". "x86_64" is the same in both and passes
        // unchanged.
        const QString processor = QSysInfo::buildCpuArchitecture().replace("arm64", "aarch64");
        folders << configuredCoresFolder(linuxUserFolder() + '/' + kConfigFileName)
                << linuxUserFolder() + "/cores"
                << "/usr/lib/" + processor + "-linux-gnu/libretro"
                << "/usr/lib64/libretro"
                << "/usr/lib/libretro";
        // The configured folder is empty when the file cannot be read or leaves the setting at its
        // default.
        folders.removeAll(QString());
    }
    return folders;
}

} // namespace lb
