#pragma once

#include "support/test_support.h"

#include <QProcess>

namespace lb::test {

/// A copy of the real bundle, started as a process and driven from outside with xdotool.
class BundleProcess {
public:
    /// Copies the bundle into that folder of the sandbox. It is started from a third folder.
    explicit BundleProcess(const Sandbox& sandbox, const QString& folder = "app");
    ~BundleProcess();

    /// A place in the copy.
    [[nodiscard]] QString path(const QString& relative) const { return root + '/' + relative; }

    void start();
    /// Waits for the visible window titled "Lanternbay". False when none appears.
    [[nodiscard]] bool waitForWindow();

    /// Presses a key, by its X name, in whichever window has the focus.
    void press(const QString& key);
    void type(const QString& text);
    /// Saves the whole display, as it is, as "screenshots/<name>.png" in the build folder.
    void screenshot(const QString& name);
    /// Asks the window manager to close the window, as its close button would.
    void closeWindow();

    /// The exit code, or -1 when it crashed or went on running.
    [[nodiscard]] int waitForExit();
    [[nodiscard]] QString standardError();
    /// What the running program has mapped: its "/proc/<pid>/maps".
    [[nodiscard]] QString mappedFiles() const;

private:
    QString root;
    QProcess process;
    QString windowId;
};

/// Runs a tool to its end and returns what it printed.
QString runTool(const QString& program, const QStringList& arguments);

} // namespace lb::test
