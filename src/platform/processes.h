#pragma once

#include "platform/operating_system.h"

#include <QCoroTask>
#include <QFuture>
#include <QStringList>

#include <memory>

namespace lb {
class ProgramOutput;
}

/// Other programs: finding, starting and looking for them. UI thread only.
namespace lb::Processes {

/// The full path of the program that `path` names; empty when there is no such file.
/// On Linux a bare name is looked up on PATH.
[[nodiscard]] QString findExecutable(const QString& path, OperatingSystem os = hostOs());

/// Starts a program without a shell and with its output discarded, or kept in `output` when one is given.
/// It is never killed, and outlives the application. The future gives its exit code, negated when a signal
/// ended it. Throws `Error` when it cannot be started.
QFuture<int> start(const QString& executable, const QStringList& arguments,
                   std::shared_ptr<ProgramOutput> output = {});

/// Whether a program of that file name runs, in any letter case. Throws `Error` when there is no telling.
[[nodiscard]] QCoro::Task<bool> isRunning(QString name, OperatingSystem os = hostOs());

/// For tests that run side by side: `isRunning` sees only processes at work in `folder`. Empty lifts this.
void confineTo(const QString& folder);

} // namespace lb::Processes
