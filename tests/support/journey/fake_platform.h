#pragma once

// The platform services that would reach outside a test.

#include "base/error.h"
#include "platform/power_control.h"
#include "platform/url_opener.h"
#include "platform/window_manager.h"
#include "support/memory_secure_storage.h"

#include <QList>

namespace lb::test {

class RecordingUrlOpener : public UrlOpener {
public:
    QList<QUrl> opened;
    bool browserWorks = true;

private:
    bool launch(const QUrl& address) override {
        opened << address;
        return browserWorks;
    }
};

class RecordingPowerControl : public PowerControl {
public:
    void powerOff() override {
        ++requests;
        // The request is counted even when it fails.
        if (!works)
            throw Error("No such command");
    }

    int requests = 0;
    bool works = true;
};

class RecordingWindowManager : public WindowManager {
public:
    using WindowManager::WindowManager;

    void exitApplication() override { exitRequested = true; }

    bool exitRequested = false;
};

} // namespace lb::test
