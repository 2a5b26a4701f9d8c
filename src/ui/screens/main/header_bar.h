/*
 * Declares the bar as a screen whose properties QML reads, with one shared signal for those that
 * can change. The bar shows the current tab but does not decide it: a tap goes out as
 * `tabSelected`, and the owner answers with `setCurrentTab`.
 */
#pragma once

#include "base/clock.h"
#include "ui/screens/main/app_tabs.h"
#include "ui/widgets/screen.h"

#include <QDateTime>

#include <optional>

namespace lb {

/// The bar across the top of the main screen: the sort menu's button, the tabs, the clock and the battery.
class HeaderBar : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    /// Each has a `name` and an `icon`.
    Q_PROPERTY(QVariantList tabs READ tabs CONSTANT)
    Q_PROPERTY(int currentTab MEMBER tab NOTIFY changed)
    Q_PROPERTY(bool hasSortButton READ hasSortButton NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY changed)
    Q_PROPERTY(bool hasBattery READ hasBattery NOTIFY changed)
    Q_PROPERTY(QString batteryText READ batteryText NOTIFY changed)
    Q_PROPERTY(QString batteryIcon READ batteryIcon NOTIFY changed)
    Q_PROPERTY(Charge charge READ charge NOTIFY changed)

public:
    // Coarser than the icons: the full and the half battery are both Good.
    enum class Charge { Good, Low, Critical };
    Q_ENUM(Charge)

    explicit HeaderBar(int currentTab) : Screen("HeaderBarView"), tab(currentTab) {}

    // Emits no `tabSelected`, so the owner can call it while answering that signal.
    void setCurrentTab(int index);
    void showSortDropdown();

    [[nodiscard]] static QVariantList tabs();
    [[nodiscard]] bool hasSortButton() const { return tab == kSystemsTab; }
    [[nodiscard]] QString clockText() const;
    // While this is false, `batteryText` is empty, but `batteryIcon` and `charge` answer as for a
    // full battery.
    [[nodiscard]] bool hasBattery() const { return batteryLevel.has_value(); }
    [[nodiscard]] QString batteryText() const;
    [[nodiscard]] QString batteryIcon() const;
    [[nodiscard]] Charge charge() const;

    Q_INVOKABLE void tapTab(int index);
    Q_INVOKABLE void tapSortButton();

signals:
    void changed();
    void tabSelected(int index);

private:
    void onShow() override;
    // Each `refresh` sets the timer again, so without this the chain would go on after the bar has
    // left.
    void onLeave() override { nextMinute.stop(); }
    void refresh();

    // An index of `appTabs`.
    int tab;
    QDateTime time;
    // As of the last `refresh`; empty when the battery gave no level.
    std::optional<int> batteryLevel;
    Timer nextMinute;
};

} // namespace lb
