#include "platform/screen_info.h"

#include "platform/operating_system.h"
#include "platform/session_bus.h"

#include <QDBusConnection>
#include <QDBusReply>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>
#include <QSettings>

#include <optional>

// Qt 6.4 does not report dark mode, and its palette follows that on few desktops. So the desktop is asked,
// and the palette decides only when it has no answer.

namespace lb {
namespace {

constexpr auto kBusName = "screen_info";
constexpr auto kPortal = "org.freedesktop.portal.Desktop";
constexpr auto kPortalPath = "/org/freedesktop/portal/desktop";
constexpr auto kPortalSettings = "org.freedesktop.portal.Settings";
constexpr auto kAppearance = "org.freedesktop.appearance";
constexpr auto kColorScheme = "color-scheme";
constexpr uint kPrefersDark = 1;
constexpr uint kPrefersLight = 2;

/// The answer is waited for, so that a dark desktop never sees a bright first frame.
constexpr int kPortalTimeoutMs = 200;

std::optional<bool> portalPrefersDark() {
    if (sessionBusAddress().isEmpty())
        return std::nullopt;
    QDBusMessage question = QDBusMessage::createMethodCall(kPortal, kPortalPath, kPortalSettings, "Read");
    question << QString(kAppearance) << QString(kColorScheme);
    question.setAutoStartService(false);
    const QDBusReply<QVariant> reply =
        QDBusConnection(kBusName).call(question, QDBus::Block, kPortalTimeoutMs);

    // The portal wraps the number twice.
    const uint scheme = reply.value().value<QDBusVariant>().variant().toUInt();
    if (scheme != kPrefersDark && scheme != kPrefersLight)
        return std::nullopt;
    return scheme == kPrefersDark;
}

std::optional<bool> registryPrefersDark() {
    const QSettings themes(
        R"(HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize)",
        QSettings::NativeFormat);
    const QVariant light = themes.value("AppsUseLightTheme");
    return light.isValid() ? std::optional(light.toInt() == 0) : std::nullopt;
}

bool isPaletteDark() {
    const QPalette palette = QGuiApplication::palette();
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness();
}

} // namespace

ScreenInfo::ScreenInfo() {
    qApp->installEventFilter(this);
    if (hostOs() == OperatingSystem::Windows) {
        // The setting is changed in another window.
        connect(qApp, &QGuiApplication::applicationStateChanged, this, &ScreenInfo::readBrightness);
    } else if (const QString address = sessionBusAddress(); !address.isEmpty()) {
        QDBusConnection::connectToBus(address, kBusName)
            .connect({}, kPortalPath, kPortalSettings, "SettingChanged", {kAppearance, kColorScheme}, {},
                     this, SLOT(readBrightness()));
    }
    readBrightness();
}

ScreenInfo::~ScreenInfo() {
    if (!sessionBusAddress().isEmpty())
        QDBusConnection::disconnectFromBus(kBusName);
}

qreal ScreenInfo::textScale() const {
    // Whatever of the desktop's font density Qt has not already turned into a pixel ratio.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() / 96 : 1;
}

void ScreenInfo::readBrightness() {
    const std::optional<bool> preference =
        hostOs() == OperatingSystem::Windows ? registryPrefersDark() : portalPrefersDark();
    const bool isDarkNow = preference.value_or(isPaletteDark());
    if (std::exchange(dark, isDarkNow) != isDarkNow)
        emit brightnessChanged();
}

bool ScreenInfo::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        readBrightness();
    return false;
}

} // namespace lb
