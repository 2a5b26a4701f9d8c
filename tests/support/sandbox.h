#pragma once

#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace lb::test {

/// A machine of the test's own: a temporary folder with a home, preferences and an installed program,
/// dummy audio, the repository's assets, and no service address set. All is put back on destruction.
class Sandbox {
public:
    Sandbox();
    ~Sandbox();

    /// Makes this sandbox the current one again, after another was made or entered: its environment,
    /// current folder, program path and confinement. Closes the database, which the next use opens in this
    /// sandbox's user-data folder. Leaving is destruction, which puts back what came before the first entry.
    void enter() const;

    /// A place in the temporary folder. "home" is the home folder and "app" holds the program.
    [[nodiscard]] QString path(const QString& relative = {}) const;

    /// A place in the default user-data folder.
    [[nodiscard]] QString userData(const QString& relative = {}) const;

    /// Writes a file, creating its folders, and returns its full path.
    QString write(const QString& relative, const QByteArray& contents = {}) const;

    /// Opens "app.log", for a test that does not start the application.
    void startLog() const;

    /// What "app.log" holds.
    [[nodiscard]] QString log() const;

private:
    void makeCurrent() const;

    QTemporaryDir root;
    QString previousFolder;
    QProcessEnvironment previousEnvironment;
};

} // namespace lb::test
