#pragma once

#include "platform/operating_system.h"

#include <QStringList>

/// The two scripts that finish an update once the application has ended. The first only starts the
/// second, which copies the new files over the old ones, with retries, and starts the program again.
namespace lb::UpdateScripts {

struct Job {
    /// Takes the scripts and the log of the copying.
    QString workFolder;
    QString payload;
    QString installation;
    /// The running application. Linux has no file lock that would keep the copy waiting for it.
    qint64 processId = 0;
    /// Removed with all it holds once the copy has succeeded; none when empty. A failed copy keeps it, and
    /// with it the log that is shown.
    QString scratch;
};

struct Script {
    QString path;
    QString text;
};

struct Command {
    QString program;
    QStringList arguments;
};

/// The first stage and the second. Throws `Error` for a path that a script cannot hold.
[[nodiscard]] std::pair<Script, Script> compose(const Job& job, OperatingSystem os);

/// Writes both scripts and says how to start the first. Throws `Error`.
[[nodiscard]] Command write(const Job& job, OperatingSystem os);

} // namespace lb::UpdateScripts
