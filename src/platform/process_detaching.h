#pragma once

class QProcess;

namespace lb::Processes {

/// Sees to it that the program about to be started does not end with the application's session.
void detach(QProcess& process);

} // namespace lb::Processes
