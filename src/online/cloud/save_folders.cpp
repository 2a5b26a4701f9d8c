/*
 * Turns the save folder templates of a system into labelled folders on this machine.
 * `resolveSaveFolders` passes each template to `foldersOf`, which knows the special placeholders
 * and leaves other templates to `plainFolders`. These helpers may propose folders that do not
 * exist; `isInstalled` sorts them out afterwards. The order of the candidates matters throughout,
 * because folders with one label are alternatives and the likeliest has to come first.
 */
#include "online/cloud/save_folders.h"

#include "data/config_service.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>

namespace lb {
namespace {

constexpr std::array kSwitchEmulators{"eden", "citron", "sudachi", "suyu", "yuzu"};

bool isFolder(const QString& path) {
    return QFileInfo(path).isDir();
}

// A variable that is set but empty counts as unset. Separators become '/', since paths here are
// joined and split with it.
QString variableOr(const char* name, const QString& fallback) {
    const QString value = qEnvironmentVariable(name);
    return value.isEmpty() ? fallback : QDir::fromNativeSeparators(value);
}

QList<SaveFolder> labelled(const QString& label, const QStringList& paths) {
    QList<SaveFolder> folders;
    for (const QString& path : paths)
        folders.append({label, path});
    return folders;
}

/// The configured folder, else RetroArch's default beside its configuration.
QStringList retroArchFolder(const SaveEnvironment& environment, const QString& configured,
                            const QString& name) {
    // Anything but an absolute path, such as an empty value or a bare word, falls through to the
    // defaults. Every branch returns exactly one folder, so callers may use `first()`.
    if (QDir::isAbsolutePath(configured))
        return {configured};
    if (!environment.retroArch.configPath.isEmpty())
        return {QFileInfo(environment.retroArch.configPath).path() + '/' + name};
    return {environment.configHome + "/retroarch/" + name};
}

/// Portable installations come first: an emulator that finds one ignores the user's folders.
QStringList besideEmulatorsOr(const SaveEnvironment& environment, const QString& name,
                              const QString& installed) {
    QStringList paths;
    for (const QString& folder : environment.emulatorFolders) {
        if (isFolder(folder + '/' + name))
            paths.append(folder + '/' + name);
    }
    // Added without a look at the disk; `isInstalled` judges it later.
    return paths << installed;
}

QStringList storageNamedIn(const QString& configFile) {
    QFile file(configFile);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    QStringList paths;
    // Keys form the outer loop, so a save directory comes before a NAND directory wherever the two
    // stand in the file. The '=' belongs to the key, which keeps out longer keys like
    // `save_directory\default`. Trimming also drops the '\r' of Windows line ends, and
    // `save_directory=D:\saves` gives "D:/saves".
    for (const QString key : {"save_directory=", "nand_directory="}) {
        for (const QString& line : lines) {
            const QString value = line.mid(key.size()).trimmed().remove('"').replace('\\', '/');
            if (line.startsWith(key) && !value.isEmpty())
                paths.append(value);
        }
    }
    return paths;
}

QStringList switchStorages(const SaveEnvironment& environment) {
    QStringList paths;
    // For each installation the storage named in its settings goes before the default one, as the
    // user may have moved it.
    for (const QString& folder : environment.emulatorFolders)
        paths << storageNamedIn(folder + "/user/config/qt-config.ini") << folder + "/user/nand";
    const QString configFile =
        environment.os == OperatingSystem::Windows ? "/config/qt-config.ini" : "/qt-config.ini";
    for (const char* name : kSwitchEmulators) {
        paths << storageNamedIn(environment.configHome + '/' + name + configFile)
              << environment.dataHome + '/' + name + "/nand";
    }
    return paths;
}

/// Saves lie under the id of a profile, which differs from machine to machine. So each profile's folder
/// is a save folder of its own, and the id stays out of the cloud.
QList<SaveFolder> switchFolders(const QString& pattern, const SaveEnvironment& environment) {
    QList<SaveFolder> folders;
    for (const QString& storage : switchStorages(environment)) {
        const QString path =
            QString(pattern).replace("{SWITCH_NAND}", storage).replace("${nandDir.path}", storage);
        // `entryList` is empty for a folder that is not there, so a wrong guess at the storage
        // simply adds nothing.
        const QDir profiles(path + "/0000000000000000");
        for (const QString& profile : profiles.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            // A name of nothing but zeros stands for the device rather than a user, and gets a
            // label of its own so that the two kinds are not taken for alternatives.
            const bool isDevice = profile.count('0') == profile.size();
            folders.append({isDevice ? "device" : "profile", profiles.filePath(profile)});
        }
    }
    return folders;
}

QList<SaveFolder> plainFolders(QString path, const SaveEnvironment& environment) {
    path.replace('\\', '/');
    // Has to run before `resolvePath`, while the placeholder is still in the text. With
    // `XDG_CONFIG_HOME` set to "/cfg", "{HOME}/.config/app/saves" becomes "/cfg/app/saves".
    if (environment.os == OperatingSystem::Linux) {
        path.replace("{HOME}/.config/", environment.configHome + '/');
        path.replace("{HOME}/.local/share/", environment.dataHome + '/');
    }
    // Cleaning drops a trailing slash, which would otherwise leave the label below without a name.
    path = QDir::cleanPath(ConfigService::resolvePath(path));

    // An emulator's folder ends alike on every system: ".../PSP/SAVEDATA".
    const QString name = path.section('/', -1).toLower();
    // A template of "." means the ROM folder itself, whose name may differ between machines, hence
    // the fixed label.
    const QString label = name.startsWith('.') || name.isEmpty() ? "roms" : name;
    if (QDir::isAbsolutePath(path))
        return {{label, path}};
    QStringList paths;
    for (const QString& folder : environment.systemFolders)
        paths.append(folder + '/' + path);
    return labelled(label, paths);
}

QList<SaveFolder> foldersOf(const QString& pattern, const SaveEnvironment& environment) {
    const RetroArchConfig& retroArch = environment.retroArch;
    const bool isWindows = environment.os == OperatingSystem::Windows;

    if (pattern == "{SYNC_DIR}")
        return foldersOf("{RETROARCH_SAVES}", environment) + foldersOf("{RETROARCH_STATES}", environment);
    if (pattern == "{RETROARCH_SAVES}")
        return labelled("saves", retroArchFolder(environment, retroArch.savefileDirectory, "saves"));
    if (pattern == "{RETROARCH_STATES}")
        return labelled("states", retroArchFolder(environment, retroArch.savestateDirectory, "states"));
    if (pattern == "{RETROARCH_SYSTEM}")
        return labelled("system", retroArchFolder(environment, retroArch.systemDirectory, "system"));
    if (pattern == "{PCSX2_MEMCARDS}") {
        const QString parent = isWindows ? environment.home + "/Documents" : environment.configHome;
        return labelled("memcards", besideEmulatorsOr(environment, "memcards", parent + "/PCSX2/memcards"));
    }
    if (pattern == "{FLYCAST_SAVES}") {
        // RetroArch's Flycast core keeps its files in "dc" under the system folder, so that place
        // gets a second label instead of being an alternative to the first.
        const QString system = retroArchFolder(environment, retroArch.systemDirectory, "system").first();
        return labelled("flycast", besideEmulatorsOr(environment, "data", environment.dataHome + "/flycast"))
               << SaveFolder{"dc", system + "/dc"};
    }
    // The placeholder may be followed by more of a path, so these are searched for and not
    // compared whole.
    if (pattern.contains("{SWITCH_NAND}") || pattern.contains("${nandDir.path}"))
        return switchFolders(pattern, environment);
    // An empty template must not pass for a relative path, which would start from the ROM folders.
    return pattern.isEmpty() ? QList<SaveFolder>() : plainFolders(pattern, environment);
}

/// An emulator makes its save folder with the first save, so the folder above also shows that it is there,
/// unless that is one that every user has.
bool isInstalled(const QString& path, const SaveEnvironment& environment) {
    // With "~/.config/PCSX2" present, a missing "memcards" in it is accepted. A missing
    // "~/.local/share/flycast" is not, because its parent exists for every user and proves
    // nothing. Parents are compared as text, so the path must be cleaned beforehand.
    const QString parent = QFileInfo(path).path();
    const QStringList common{environment.home, environment.configHome, environment.dataHome};
    return isFolder(path) || (isFolder(parent) && !common.contains(parent));
}

} // namespace

// Leaves the RetroArch configuration, the emulator folders and the system folders empty for the
// caller to set.
SaveEnvironment SaveEnvironment::ofUser(OperatingSystem os) {
    SaveEnvironment environment;
    environment.os = os;
    if (os == OperatingSystem::Windows) {
        environment.home = variableOr("USERPROFILE", QDir::homePath());
        environment.configHome = variableOr("APPDATA", environment.home + "/AppData/Roaming");
        environment.dataHome = environment.configHome;
    } else {
        environment.home = variableOr("HOME", QDir::homePath());
        environment.configHome = variableOr("XDG_CONFIG_HOME", environment.home + "/.config");
        environment.dataHome = variableOr("XDG_DATA_HOME", environment.home + "/.local/share");
    }
    return environment;
}

QList<SaveFolder> resolveSaveFolders(const QStringList& templates, const SaveEnvironment& environment) {
    QList<SaveFolder> folders;
    for (const QString& pattern : templates) {
        for (SaveFolder folder : foldersOf(pattern, environment)) {
            // Cleaned before both checks, so that two spellings of one folder are recognised as
            // duplicates. The same path under another label is kept.
            folder.path = QDir::cleanPath(folder.path);
            if (isInstalled(folder.path, environment) && !folders.contains(folder))
                folders.append(folder);
        }
    }
    // Folders that exist move ahead of those only expected to appear, and the stable partition
    // keeps the order of likelihood within both groups. If A is missing and B and C exist, A, B, C
    // becomes B, C, A.
    std::ranges::stable_partition(folders, [](const SaveFolder& folder) { return isFolder(folder.path); });
    return folders;
}

} // namespace lb
