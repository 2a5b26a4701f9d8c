#pragma once

#include <QProcess>

namespace lb::test {

/// An X server with a window manager of the test's own, named by DISPLAY while it lives, so that
/// tests running side by side never take each other's focus. Needs no application object.
class VirtualDisplay {
public:
    VirtualDisplay();
    ~VirtualDisplay();

private:
    QByteArray previousDisplay;
    QProcess server;
    QProcess windowManager;
};

} // namespace lb::test
