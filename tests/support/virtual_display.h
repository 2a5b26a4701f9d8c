#pragma once

#include <QProcess>
#include <QTemporaryDir>

namespace lb::test {

/// An X server with a window manager of the test's own, named by DISPLAY while it lives, so that
/// tests running side by side never take each other's focus. Only programs that the test starts can
/// reach it: they inherit the key in XAUTHORITY. Needs no application object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

private:
    QByteArray previousDisplay;
    QByteArray previousAuthority;
    QTemporaryDir keyFolder;
    QProcess server;
    QProcess windowManager;
};

} // namespace lb::test
