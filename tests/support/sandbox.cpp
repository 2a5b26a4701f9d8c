/*
 * Redirects state that belongs to the whole process (environment, current folder, program path,
 * confinement) into a temporary folder, so only one sandbox can be current at a time. The
 * constructor and `enter` both switch through `makeCurrent`, and the destructor restores what the
 * constructor saved.
 */
#include "support/sandbox.h"

#include "base/files.h"
#include "base/logger_service.h"
#include "data/sqlite_service.h"
#include "platform/assets.h"
#include "platform/build_settings.h"
#include "platform/operating_system.h"
#include "platform/processes.h"
#include "support/project_paths.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThreadPool>

namespace lb::test {

// The old folder and environment are saved in the initializers, before `makeCurrent` overwrites
// them.
Sandbox::Sandbox()
    : previousFolder(QDir::currentPath()), previousEnvironment(QProcessEnvironment::systemEnvironment()) {
    makeCurrent();
    // A runtime folder must be open to its owner alone. `makeCurrent` has to create it first.
    QFile::setPermissions(path("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDir().mkpath(path("app"));

    Assets::setRoot(sourcePath("assets"));
    BuildSettings::reload();
    // Blanks each key that "services.json" lists, so a service has an address here only once a
    // test sets one.
    for (const QString& key : QJsonDocument::fromJson(Assets::read("services.json")).object().keys())
        BuildSettings::set(key, {});
}

void Sandbox::enter() const {
    // The database of the sandbox entered before is not this one's.
    SqliteService::closeDatabase();
    makeCurrent();
}

void Sandbox::makeCurrent() const {
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "home/.config"},
        {"XDG_DATA_HOME", "home/.local/share"},
        {"XDG_CACHE_HOME", "home/.cache"},
        {"XDG_RUNTIME_DIR", "run"},
        {"TMPDIR", "tmp"},
    };
    for (const auto& [variable, folder] : folders) {
        QDir().mkpath(path(folder));
        qputenv(variable, path(folder).toUtf8());
    }
    qputenv("SDL_AUDIODRIVER", "dummy");
    // The developer's keyring and desktop stay out of reach.
    qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path("run/no-bus").toUtf8());

    QDir::setCurrent(path());
    overrideExecutablePath(path("app/lanternbay"));
    // The canonical path has symbolic links resolved, since a temporary folder may be reached
    // through one.
    Processes::confineTo(QDir(path()).canonicalPath());
}

Sandbox::~Sandbox() {
    // Tasks still in the pool may use the database, the log or the folder, so they finish before
    // any of these goes.
    QThreadPool::globalInstance()->waitForDone();
    SqliteService::closeDatabase();
    LoggerService::close();
    overrideExecutablePath({});
    Processes::confineTo({});
    // Happens before the member `root` is destroyed, which removes the folder.
    QDir::setCurrent(previousFolder);

    // Variables added since are removed, then the old ones are written back, which also restores
    // those changed or unset meanwhile.
    for (const QString& variable : QProcessEnvironment::systemEnvironment().keys())
        if (!previousEnvironment.contains(variable))
            qunsetenv(qPrintable(variable));
    for (const QString& variable : previousEnvironment.keys())
        qputenv(qPrintable(variable), previousEnvironment.value(variable).toLocal8Bit());
}

QString Sandbox::path(const QString& relative) const {
    // Cleaning drops the trailing slash, so an empty `relative` gives the root folder itself.
    return QDir::cleanPath(root.path() + '/' + relative);
}

QString Sandbox::userData(const QString& relative) const {
    return path("app/user-data/" + relative);
}

QString Sandbox::write(const QString& relative, const QByteArray& contents) const {
    writeFileAtomically(path(relative), contents);
    return path(relative);
}

void Sandbox::startLog() const {
    // The callback keeps `this`, so the log must be closed before the sandbox goes, as the
    // destructor does.
    LoggerService::init([this] { return userData("app.log"); });
}

QString Sandbox::log() const {
    return QFile::exists(userData("app.log")) ? QString::fromUtf8(readFile(userData("app.log"))) : QString();
}

} // namespace lb::test
