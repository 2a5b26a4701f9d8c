#pragma once

#include "support/sandbox.h"
#include "support/virtual_display.h"

#include <QProcess>

namespace lb::test {

/// A Windows machine of the test's own, with its own display, registry and list of processes.
/// Whatever still runs on it is ended on destruction. The sandbox is reached through drive Z.
class Wine {
public:
    struct Result {
        int exitCode;
        /// Standard output and standard error together.
        QString output;
    };

    explicit Wine(const Sandbox& sandbox);
    ~Wine();

    /// "/tmp/a" as Windows programs name it: "Z:\tmp\a".
    [[nodiscard]] static QString windowsPath(const QString& path);

    /// Starts a program with its arguments, in the current folder and with the current environment.
    void start(QProcess& process, const QStringList& command) const;

    /// Runs a program to its end: `run({"cmd", "/c", windowsPath(script)})`. What it has started may
    /// go on running. Throws when it does not end.
    Result run(const QStringList& command) const;

private:
    [[nodiscard]] QProcessEnvironment environment() const;
    void controlServer(const QString& option) const;

    VirtualDisplay display;
    QString prefix;
};

} // namespace lb::test
