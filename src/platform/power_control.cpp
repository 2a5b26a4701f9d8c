/*
 * Runs the host system's own shutdown command as a child process.
 */
#include "platform/power_control.h"

#include "base/error.h"
#include "platform/operating_system.h"

#include <QProcess>

namespace lb {

void PowerControl::powerOff() {
    QProcess command;
    if (hostOs() == OperatingSystem::Windows)
        command.start("shutdown", {"/s", "/t", "0"});
    else
        command.start("systemctl", {"poweroff"});
    if (!command.waitForStarted())
        throw Error(command.errorString());
    // Without this wait the QProcess destructor would kill a command still running; Qt's default
    // limit is 30 seconds.
    command.waitForFinished();
}

} // namespace lb
