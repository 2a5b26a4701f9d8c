/*
 * Works out the paths of the user's data. `getUserDataPath` prefers the saved choice and falls
 * back on `getDefaultUserDataPath`, and the media, log and definition paths are built on its
 * result. As nothing is kept between calls, a changed preference shows in the next call, and paths
 * obtained earlier may then point to the old place.
 */
#include "data/config_service.h"

#include "base/error.h"
#include "base/files.h"
#include "base/logger_service.h"
#include "data/database_files.h"
#include "platform/operating_system.h"
#include "platform/preferences.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace lb::ConfigService {
namespace {

QString basePath() {
    // With forward slashes throughout, the one "build/" pattern below also fits Windows paths.
    const QString executable = QString(executablePath()).replace('\\', '/');
    const bool inBuildTree = executable.contains("build/" + osName(hostOs()));
    return inBuildTree ? QDir::currentPath() : QFileInfo(executable).path();
}

bool canHoldUserData(const QFileInfo& folder) {
    if (folder.exists())
        return folder.isDir() && folder.isWritable();
    // The folder is missing, so what counts is whether its parent would allow creating it.
    return QFileInfo(folder.path()).isWritable();
}

bool holdsDatabase(const QString& folder) {
    return QDir(folder).exists(DatabaseFiles::kName);
}

// A text without the placeholder stays as it is, and later occurrences are left alone.
void replaceFirst(QString& text, const QString& placeholder, const QString& value) {
    if (const qsizetype position = text.indexOf(placeholder); position >= 0)
        text.replace(position, placeholder.size(), value);
}

} // namespace

QString getUserDataPath() {
    const QString custom = Preferences::getString(kCustomPathPreference).value_or(QString());
    // An empty saved path counts as no choice.
    if (custom.isEmpty())
        return getDefaultUserDataPath();

    try {
        createFolder(custom);
        return custom;
    } catch (const std::exception& error) {
        LoggerService::w("ConfigService: custom path \"" + custom + "\" inaccessible (" + errorText(error) +
                         "). Falling back to default path.");
        return getDefaultUserDataPath();
    }
}

QString getDefaultUserDataPath() {
    const QString folder = QDir(basePath()).filePath(kUserDataFolder);
    // Windows takes the folder beside the program without testing whether it can be written to.
    if (hostOs() == OperatingSystem::Windows || canHoldUserData(QFileInfo(folder)))
        return folder;

    // A library that has become read-only is reported as that. An empty one in its place would look like
    // loss.
    const QString fallback =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/lanternbay/user-data";
    // The unwritable folder is kept only while it has a database and the fallback has none. Once
    // the fallback has one too, the fallback wins, since that is where writing works.
    return holdsDatabase(folder) && !holdsDatabase(fallback) ? folder : fallback;
}

QString getMediaPath() {
    return QDir(getUserDataPath()).filePath("media");
}

QString getLogFilePath() {
    return QDir(getUserDataPath()).filePath("app.log");
}

QString getSystemsCacheDir() {
    const QString folder = QDir(getUserDataPath()).filePath("systems");
    createFolder(folder);
    return folder;
}

QString getCachedSystemPath(const QString& fileName) {
    const QString path = QDir(getUserDataPath()).filePath("systems/" + fileName);
    // The name is checked as well as the file, so a name with folder parts gives an empty result
    // even if it leads to a file. Unlike `getSystemsCacheDir`, this creates nothing.
    return isPlainPathComponent(fileName) && QFileInfo(path).isFile() ? path : QString();
}

QString resolvePath(QString pathTemplate) {
    replaceFirst(pathTemplate, "{HOME}", getRealHomePath());
    // Where USERPROFILE is not set, the home folder stands in for it. With HOME as "/home/user",
    // "{HOME}/saves" becomes "/home/user/saves".
    replaceFirst(pathTemplate, "{USERPROFILE}", qEnvironmentVariable("USERPROFILE", getRealHomePath()));
    return pathTemplate;
}

QString getRealHomePath() {
    // Empty when the variable is not set.
    return qEnvironmentVariable("HOME");
}

} // namespace lb::ConfigService
