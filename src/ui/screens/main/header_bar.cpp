/*
 * Supplies the clock, battery and tabs of the header bar, and answers taps with a sound and then a
 * signal or the sort menu. `refresh` samples the time and the battery together and sets a timer
 * for the next one; the getters format what was last sampled.
 */
#include "ui/screens/main/header_bar.h"

#include "audio/sfx_service.h"
#include "base/time_format.h"
#include "library/sqlite_config_provider.h"
#include "platform/battery.h"
#include "ui/screens/main/sort_dropdown.h"

#include <algorithm>
#include <array>

namespace lb {
namespace {

struct BatteryBand {
    int lowestLevel;
    const char* icon;
    HeaderBar::Charge charge;
};

// Ordered from the highest bound down, since the first band that fits is taken. INT_MIN fits any
// level, so the search cannot run off the end.
constexpr std::array kBatteryBands{
    BatteryBand{71, "icons/battery-full-bulk.png", HeaderBar::Charge::Good},
    BatteryBand{21, "icons/battery-half-bulk.png", HeaderBar::Charge::Good},
    BatteryBand{6, "icons/battery-low-bulk.png", HeaderBar::Charge::Low},
    BatteryBand{INT_MIN, "icons/battery-empty-bulk.png", HeaderBar::Charge::Critical},
};

// Level 20 misses the bounds 71 and 21 and lands in the band from 6, with a low charge. A missing
// level counts as 100.
const BatteryBand& bandOf(std::optional<int> level) {
    return *std::ranges::find_if(
        kBatteryBands, [&](const BatteryBand& band) { return level.value_or(100) >= band.lowestLevel; });
}

} // namespace

void HeaderBar::onShow() {
    // The clock's 12 or 24 hour form comes from the configuration, so its text has to be read
    // again.
    connect(&SqliteConfigProvider::instance(), &ChangeNotifier::changed, this, &HeaderBar::changed);
    refresh();
}

void HeaderBar::refresh() {
    time = QDateTime::currentDateTime();
    batteryLevel = Battery::instance().level();
    emit changed();

    // Aimed anew each time, so that the clock stays on the minute after the machine has slept.
    const Milliseconds intoMinute = Milliseconds(time.time().msecsSinceStartOfDay()) % 1min;
    // At 42.5 seconds into the minute the wait is 17.5 seconds. Exactly on the minute it is a full
    // minute, not zero.
    nextMinute.once(1min - intoMinute, [this] { refresh(); });
}

void HeaderBar::setCurrentTab(int index) {
    tab = index;
    emit changed();
}

QVariantList HeaderBar::tabs() {
    QVariantList list;
    for (const AppTab& each : appTabs())
        list << QVariantMap{{"name", each.name}, {"icon", each.icon}};
    return list;
}

QString HeaderBar::clockText() const {
    return formatClockTime(time, SqliteConfigProvider::instance().config().use12HourClock);
}

QString HeaderBar::batteryText() const {
    return batteryLevel ? QString::number(*batteryLevel) + '%' : QString();
}

QString HeaderBar::batteryIcon() const {
    return bandOf(batteryLevel).icon;
}

HeaderBar::Charge HeaderBar::charge() const {
    return bandOf(batteryLevel).charge;
}

// Leaves `tab` alone: the bar changes when its owner calls `setCurrentTab`.
void HeaderBar::tapTab(int index) {
    SfxService::instance().playNavSound();
    emit tabSelected(index);
}

void HeaderBar::tapSortButton() {
    SfxService::instance().playNavSound();
    showSortDropdown();
}

// `AppNavigation` calls this without a tap on the button, so the tab is checked here too.
void HeaderBar::showSortDropdown() {
    if (hasSortButton())
        openSortDropdown();
}

} // namespace lb
