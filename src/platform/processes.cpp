#include "platform/processes.h"

#include "base/error.h"
#include "base/worker.h"
#include "platform/process_detaching.h"
#include "platform/program_output.h"
#include "platform/software_drawing.h"

#include <QCoroProcess>
#include <QDir>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>

namespace lb::Processes {
namespace {

/// Linux keeps this many bytes of a process's name, and the task list prints this many characters.
constexpr qsizetype kLinuxNameLimit = 15;
constexpr qsizetype kTaskListNameLimit = 25;

QString confinement;

void startOrThrow(QProcess& process, const QString& executable, const QStringList& arguments) {
    process.start(executable, arguments);
    if (!process.waitForStarted())
        throw Error(process.errorString() + " (" + executable + ")");
}

QCoro::Task<bool> isInTaskList(QString name) {
    QProcess taskList;
    startOrThrow(taskList, "tasklist", {"/FI", "IMAGENAME eq " + name, "/NH"});
    if (const bool finished = co_await qCoro(taskList).waitForFinished(); !finished)
        throw Error("The task list gave no answer");
    co_return QString::fromLocal8Bit(taskList.readAllStandardOutput())
        .contains(name.left(kTaskListNameLimit), Qt::CaseInsensitive);
}

bool isInProcFolder(const QString& name, const QString& workingFolder) {
    // "stat" begins with the id, the name in parentheses and the state.
    const QByteArray wanted = '(' + QFile::encodeName(name).left(kLinuxNameLimit).toLower() + ") ";
    for (const QString& id : QDir("/proc").entryList({"[0-9]*"}, QDir::Dirs, QDir::Unsorted)) {
        QFile file("/proc/" + id + "/stat");
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray status = file.read(64).mid(id.size() + 1).toLower();
        const bool alive = status.startsWith(wanted) && !status.startsWith(wanted + 'z');
        if (alive && QFile::symLinkTarget("/proc/" + id + "/cwd").startsWith(workingFolder))
            return true;
    }
    return false;
}

} // namespace

QString findExecutable(const QString& path, OperatingSystem os) {
    if (os == OperatingSystem::Linux && !path.contains('/')) {
        // Debian installs most emulators in /usr/games, which only a desktop session puts on PATH.
        const QString found = QStandardPaths::findExecutable(path);
        return found.isEmpty() ? QStandardPaths::findExecutable(path, {"/usr/games"}) : found;
    }
    const QFileInfo file(path);
    return file.isFile() ? file.absoluteFilePath() : QString();
}

QFuture<int> start(const QString& executable, const QStringList& arguments,
                   std::shared_ptr<ProgramOutput> output) {
    auto process = std::make_unique<QProcess>();
    // Not pipes: writing to one would kill the program once the application has gone.
    process->setStandardInputFile(QProcess::nullDevice());
    const QString printed = output ? output->path() : QProcess::nullDevice();
    process->setStandardOutputFile(printed, QIODevice::Append);
    process->setStandardErrorFile(printed, QIODevice::Append);
    process->setProcessEnvironment(environmentForPrograms());
    detach(*process);
    startOrThrow(*process, executable, arguments);
    if (output)
        output->letGoOfName();

    const auto exitCode = std::make_shared<QPromise<int>>();
    exitCode->start();
    // A QProcess kills its program when it is destroyed, so its owner is one that never is.
    static auto* const keeper = new QObject;
    QProcess* running = process.release();
    running->setParent(keeper);
    // The output is kept in bounds for as long as the program may write to it.
    QObject::connect(running, &QProcess::finished, running,
                     [running, exitCode, output](int code, QProcess::ExitStatus status) {
                         exitCode->addResult(status == QProcess::CrashExit && code > 0 ? -code : code);
                         exitCode->finish();
                         running->deleteLater();
                     });
    return exitCode->future();
}

QCoro::Task<bool> isRunning(QString name, OperatingSystem os) {
    if (os == OperatingSystem::Windows)
        return isInTaskList(name);
    return onWorker([name, folder = confinement] { return isInProcFolder(name, folder); });
}

void confineTo(const QString& folder) {
    confinement = folder;
}

} // namespace lb::Processes
