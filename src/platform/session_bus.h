#pragma once

#include <QFileInfo>

namespace lb {

/// Where the desktop's message bus is, or empty without one. Ask before using a library that needs it,
/// since those try to start a missing bus and block meanwhile.
[[nodiscard]] inline QString sessionBusAddress() {
    if (const QString named = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS"); !named.isEmpty())
        return named;
    const QString socket = qEnvironmentVariable("XDG_RUNTIME_DIR") + "/bus";
    return QFileInfo::exists(socket) ? "unix:path=" + socket : QString();
}

} // namespace lb
