/*
 * Has the child call `setsid` between fork and exec, leaving our session.
 */
#include "platform/process_detaching.h"

#include <QProcess>

#include <unistd.h>

namespace lb::Processes {

void detach(QProcess& process) {
    process.setChildProcessModifier([] { setsid(); });
}

} // namespace lb::Processes
