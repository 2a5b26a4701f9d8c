/*
 * Starts a private D-Bus daemon, answers on it as the desktop's settings portal and checks that
 * the palette follows the colour scheme. The scheme travels in two ways: as the reply to a call,
 * and as the signal that choose() sends. The portal must be made before the journey starts, since
 * its constructor puts the address of the bus into the environment.
 */
#include "support/journey/journey.h"
#include "ui/themes/palette_provider.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QThread>

#include <atomic>

namespace lb::test {
namespace {

/// A desktop's settings portal, on a bus and a thread of its own.
class Portal : public QDBusVirtualObject {
public:
    // The values go over the bus as the numbers 0, 1 and 2, as the portal's color-scheme setting
    // defines them.
    enum Scheme : uint { noPreference, dark, light };

    Portal(const Sandbox& sandbox, Scheme scheme) : scheme(scheme) {
        const QString address = "unix:path=" + sandbox.path("run/bus");
        daemon.start("dbus-daemon", {"--session", "--print-address", "--address=" + address});
        // The daemon prints its address once it listens, so the connection below does not come too
        // early.
        EXPECT_TRUE(daemon.waitForReadyRead());
        qputenv("DBUS_SESSION_BUS_ADDRESS", address.toUtf8());

        // Calls are handled on this object's thread, so they are answered even while the test's
        // own thread is held up.
        moveToThread(&answering);
        answering.start();
        bus = QDBusConnection::connectToBus(address, "portal");
        EXPECT_TRUE(bus.registerVirtualObject(kPath, this));
        EXPECT_TRUE(bus.registerService("org.freedesktop.portal.Desktop"));
    }

    ~Portal() override {
        bus.unregisterObject(kPath);
        QDBusConnection::disconnectFromBus("portal");
        // A QThread must have ended before it is destroyed.
        answering.quit();
        answering.wait();
        daemon.kill();
        daemon.waitForFinished();
    }

    void choose(Scheme chosen) {
        // Stored first, so that a read prompted by the signal already gets the new scheme.
        scheme = chosen;
        bus.send(QDBusMessage::createSignal(kPath, "org.freedesktop.portal.Settings", "SettingChanged")
                 << "org.freedesktop.appearance"
                 << "color-scheme" << wrapped(uint{chosen}));
    }

private:
    static constexpr auto kPath = "/org/freedesktop/portal/desktop";

    static QVariant wrapped(const QVariant& value) { return QVariant::fromValue(QDBusVariant(value)); }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
        // Whatever the method, the reply is the scheme inside two variants, the shape of the
        // portal's Read. The signal above carries it in one.
        return connection.send(message.createReply(wrapped(wrapped(uint{scheme.load()}))));
    }

    std::atomic<Scheme> scheme;
    QProcess daemon;
    QThread answering;
    QDBusConnection bus{QString()};
};

TEST(DesktopBrightness, TheSystemPaletteFollowsIt) {
    const Sandbox sandbox;
    Portal portal(sandbox, Portal::dark);
    Journey journey;
    journey.start();
    const auto shows = [](const char* id) {
        return [id] { return &PaletteProvider::instance().currentPalette() == AppPalettes::find(id); };
    };
    journey.waitFor(shows("lbdark"));

    portal.choose(Portal::light);
    journey.waitFor(shows("lblight"));
    EXPECT_EQ(sandbox.log().count("Platform brightness changed"), 1);
}

} // namespace
} // namespace lb::test
