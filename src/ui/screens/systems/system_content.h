#pragma once

#include "ui/widgets/screen.h"

namespace lb {

/// The systems tab. It follows the library: progress, a failed scan, the invitation to choose a ROM
/// folder, or the browser.
class SystemContent : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(lb::Screen* panel MEMBER panel NOTIFY panelChanged)

public:
    SystemContent() : Screen("SystemContentView") {}

signals:
    void panelChanged();

private:
    void onShow() override;
    void choosePanel();

    template <class Panel, class... Arguments>
    void showPanel(Arguments&&... arguments);

    Screen* panel = nullptr;
    /// Outlasts the browser, which a scan takes away.
    int selectedIndex = 0;
};

} // namespace lb
