#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The systems tab of a library without systems: it asks for a ROM folder and says how the last scan went.
class InitialSetupWidget : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool hasFolder READ hasFolder NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    Q_PROPERTY(QString found READ found NOTIFY changed)
    /// Empty before the first scan.
    Q_PROPERTY(QString lastScan READ lastScan NOTIFY changed)

public:
    InitialSetupWidget() : Screen("InitialSetupView") {}

    [[nodiscard]] static bool hasFolder();
    [[nodiscard]] static QString error();
    [[nodiscard]] static QString found();
    [[nodiscard]] static QString lastScan();

    Q_INVOKABLE void selectFolder();

signals:
    void changed();

private:
    void onShow() override;
};

} // namespace lb
