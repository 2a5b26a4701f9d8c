#include "support/wine.h"

#include "base/files.h"
#include "support/project_paths.h"

#include <QDir>
#include <QTemporaryFile>

namespace lb::test {

Wine::Wine(const Sandbox& sandbox) : prefix(sandbox.path("wine")) {
    // CTest has made it already; a test that is started by hand waits for it here.
    const QString original = buildPath("wine-prefix");
    if (QProcess::execute(sourcePath("tests/support/make_wine_prefix"), {original}) != 0)
        throw std::runtime_error("Cannot make the Wine prefix");

    // A prefix has one server, tied to one display. So each test has its own, sharing only drive C.
    QDir().mkpath(prefix + "/dosdevices");
    for (const char* file : {"/system.reg", "/user.reg", "/userdef.reg"})
        QFile::copy(original + file, prefix + file);
    writeFileAtomically(prefix + "/.update-timestamp", "disable\n");
    QFile::link(original + "/drive_c", prefix + "/drive_c");
    QFile::link("../drive_c", prefix + "/dosdevices/c:");
    QFile::link("/", prefix + "/dosdevices/z:");

    // The server lasts from one program to the next, but not for long after a test that crashed.
    controlServer("--persistent=60");
    // Wine's services start with the first program and would hold its pipes open.
    run({"cmd", "/c", "exit"});
}

Wine::~Wine() {
    controlServer("--kill");
    controlServer("--wait");
}

QString Wine::windowsPath(const QString& path) {
    return "Z:" + QString(path).replace('/', '\\');
}

void Wine::start(QProcess& process, const QStringList& command) const {
    process.setProcessEnvironment(environment());
    process.start("wine", command);
}

Wine::Result Wine::run(const QStringList& command) const {
    QTemporaryFile output(prefix + "/output");
    output.open();

    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(output.fileName());
    start(process, command);
    if (!process.waitForFinished(120'000))
        throw std::runtime_error(command.join(' ').toStdString() + " did not end under Wine");
    return {process.exitCode(), QString::fromUtf8(readFile(output.fileName())).remove('\r')};
}

QProcessEnvironment Wine::environment() const {
    QProcessEnvironment variables = QProcessEnvironment::systemEnvironment();
    variables.insert("WINEPREFIX", prefix);
    variables.insert("WINEDEBUG", "-all");
    variables.insert("WINEDLLOVERRIDES", "mscoree,mshtml,winemenubuilder.exe=d");
    variables.insert("LC_ALL", "C.UTF-8");
    return variables;
}

void Wine::controlServer(const QString& option) const {
    QProcess server;
    server.setProcessEnvironment(environment());
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start("wineserver", {option});
    server.waitForFinished(60'000);
}

} // namespace lb::test
