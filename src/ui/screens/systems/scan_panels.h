#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The systems tab while the library starts or is scanned.
class ScanProgressPanel : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString headline READ headline NOTIFY changed)
    Q_PROPERTY(bool scanning READ isScanning NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString percentage READ percentage NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    ScanProgressPanel() : Screen("ScanProgressView") {}

    [[nodiscard]] static QString headline();
    [[nodiscard]] static bool isScanning();
    [[nodiscard]] static double progress();
    [[nodiscard]] static QString percentage();
    [[nodiscard]] static QString status();

signals:
    void changed();

private:
    void onShow() override;
};

/// The systems tab after a scan that did not reach its end.
class ScanFailedPanel : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    ScanFailedPanel() : Screen("ScanFailedView") {}

    [[nodiscard]] static QString error();
    Q_INVOKABLE void retry();

signals:
    void changed();

private:
    void onShow() override;
};

} // namespace lb
