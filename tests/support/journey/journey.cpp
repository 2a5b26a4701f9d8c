/*
 * Starts the application's engine in the test process, feeds it key, pad and mouse events, and
 * reads the result from the tree of visible items. Time runs on two tracks: input moves the
 * application's clock by hand, while waiting goes by real time. Nearly every wait ends in
 * `require`, which throws with the visible texts and input layers when its condition never holds.
 * The message handler stays installed from construction to destruction, across restarts, so a
 * warning at any point between fails the test.
 */
#include "support/journey/journey.h"

#include "app/app_engine.h"
#include "app/plugins.h"
#include "base/clock.h"
#include "base/logger_service.h"
#include "input/gamepad_navigation_manager.h"

#include <QDeadlineTimer>
#include <QTest>
#include <QThreadPool>
#include <QWheelEvent>

namespace lb::test {
namespace {

// How far the clock is moved before each press or click, so that the one before no longer blocks
// it.
constexpr Milliseconds kLockOut = 300ms;

void failOnWarning(QtMsgType type, const QMessageLogContext&, const QString& message) {
    // The first video makes Qt look for a sound server, which a test machine need not have.
    if (type == QtDebugMsg || type == QtInfoMsg || message.startsWith("PulseAudioService"))
        LoggerService::print(message);
    else
        ADD_FAILURE() << "Qt warning: " << message;
}

/// In the order they are painted.
void collectVisible(QQuickItem* item, QList<QQuickItem*>& items) {
    // The rehearsal draws its samples, such as a list's loading panel, under the page, where no one sees
    // them.
    if (!item->isVisible() || item->opacity() == 0 ||
        QByteArrayView(item->metaObject()->className()).startsWith("Rehearsal"))
        return;
    // A parent comes before its children, and a hidden or fully transparent one has already taken
    // its whole subtree out of the list.
    items << item;
    for (QQuickItem* child : item->childItems())
        collectVisible(child, items);
}

QString textOf(const QQuickItem* item) {
    const bool isText = item->inherits("QQuickText") || item->inherits("QQuickTextInput");
    return isText ? item->property("text").toString() : QString();
}

} // namespace

Journey::Journey() : previousHandler(qInstallMessageHandler(failOnWarning)) {}

Journey::~Journey() {
    // Stopped while the handler is still in place, so that warnings during shutdown count too.
    stop();
    qInstallMessageHandler(previousHandler);
}

void Journey::start() {
    start(options);
}

void Journey::start(const Options& newOptions) {
    options = newOptions;
    // The engine comes first because it owns the window that the window manager and the frame
    // watch are attached to. Both are in place before the engine starts.
    engine = std::make_unique<AppEngine>(QSize(1280, 720), sourcePath("assets"), options.entryPoint);
    windowManager = std::make_unique<RecordingWindowManager>(window());
    watchFrames();
    for (const Plugin& plugin : plugins())
        engine->registerPlugin(plugin);
    engine->start();

    require([this] { return window().isExposed() && window().isActive(); }, "the window to open");
    if (options.windowSize)
        resize(*options.windowSize);
}

void Journey::stop() {
    virtualPad.reset();
    engine.reset();
    windowManager.reset();
    // Work still in the pool is waited for, and the events it queued are handled, before the log
    // closes. A following `start` then meets nothing left over from this run.
    QThreadPool::globalInstance()->waitForDone();
    processEvents();
    LoggerService::close();
}

void Journey::restart() {
    stop();
    start();
}

void Journey::press(Qt::Key key, int times) {
    while (times-- > 0)
        press(Qt::NoModifier, key);
}

void Journey::press(Qt::KeyboardModifier modifier, Qt::Key key) {
    passLockOut();
    // A busy machine must not turn a tap into a held key.
    const FrozenClock frozen;
    QTest::keyClick(&window(), key, modifier);
    processEvents();
}

void Journey::press(PadButton button, int times) {
    while (times-- > 0) {
        // Fetched before the lock-out passes, since the first use plugs the pad in.
        VirtualPad& plugged = pad();
        passLockOut();
        const FrozenClock frozen;
        plugged.tap(button);
        processEvents();
    }
}

void Journey::type(const QString& text) {
    // The key code comes from the upper-case letter and the text from the character itself: "a" is
    // sent as Key_A with the text "a".
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, &window(), Qt::Key(character.toUpper().unicode()), character,
                            Qt::NoModifier);
    processEvents();
}

void Journey::click(const QString& nameOrText) {
    // The target may still be sliding in.
    std::optional<QPoint> place;
    // Starts out expired, and is set again each time the target's place changes.
    QDeadlineTimer resting;
    require(
        [&] {
            const QQuickItem* target = item(nameOrText);
            const auto now =
                target ? std::optional(target->mapToScene(target->boundingRect().center()).toPoint())
                       : std::nullopt;
            // `place` takes the new position while the old one is compared. A target first seen at
            // (100, 50) starts the 120 ms, each further move starts them again, and the click
            // follows once they pass at one spot. A target that disappears empties `place`, so
            // nothing is clicked.
            if (now != std::exchange(place, now))
                resting.setRemainingTime(120ms);
            return place && resting.hasExpired();
        },
        "an item \"" + nameOrText + "\" to click");
    click(*place);
}

void Journey::click(QPoint position) {
    passLockOut();
    QTest::mouseClick(&window(), Qt::LeftButton, {}, position);
    processEvents();
}

void Journey::turnWheel(QPoint position, int notches) {
    // One notch is 120 units, so 2 notches send 240 and a negative count turns the other way.
    QWheelEvent wheel(position, window().mapToGlobal(position), {},
                      {0, notches * QWheelEvent::DefaultDeltasPerStep}, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    wheel.setTimestamp(static_cast<quint64>(Clock::now().count()));
    QGuiApplication::sendEvent(&window(), &wheel);
    processEvents();
}

void Journey::advance(Milliseconds duration) {
    Clock::advance(duration);
    processEvents();
}

void Journey::waitFor(const std::function<bool()>& condition, std::source_location from) {
    // Names the caller's file and line, as a bare condition has no description of its own.
    require(condition, QString("the state at %1:%2").arg(from.file_name()).arg(from.line()));
}

void Journey::waitForText(const QString& text) {
    require([&] { return showsText(text); }, "the text \"" + text + '"');
}

QQuickItem& Journey::waitForItem(const QString& nameOrText) {
    QQuickItem* found = nullptr;
    require([&] { return (found = item(nameOrText)) != nullptr; }, "the item \"" + nameOrText + '"');
    return *found;
}

void Journey::waitForLayer(const QString& name) {
    require([&] { return GamepadNavigationManager::activeLayerName() == name; }, "the input layer " + name);
}

QList<QQuickItem*> Journey::visibleItems() const {
    QList<QQuickItem*> items;
    collectVisible(window().contentItem(), items);
    const QRectF screen(QPointF(), window().size());
    // Items scrolled or slid wholly outside the window count as not visible, though Qt still calls
    // them so.
    items.removeIf(
        [&](QQuickItem* item) { return !screen.intersects(item->mapRectToScene(item->boundingRect())); });
    return items;
}

QQuickItem* Journey::item(const QString& nameOrText) const {
    const QList<QQuickItem*> items = visibleItems();
    // Searched from the back, because what is painted last lies on top.
    const auto found = std::find_if(items.rbegin(), items.rend(), [&](const QQuickItem* each) {
        return each->objectName() == nameOrText || textOf(each) == nameOrText;
    });
    return found != items.rend() ? *found : nullptr;
}

QStringList Journey::visibleTexts() const {
    QStringList texts;
    for (const QQuickItem* each : visibleItems())
        if (const QString text = textOf(each); !text.isEmpty())
            texts << text;
    return texts;
}

bool Journey::showsText(const QString& text) const {
    // Matches any part of a text, with case; `item` needs the whole text.
    return !visibleTexts().filter(text).isEmpty();
}

QString Journey::cutTexts() const {
    QStringList texts;
    for (const QQuickItem* each : visibleItems())
        if (each->property("truncated").toBool())
            texts << textOf(each);
    return texts.join('\n');
}

void Journey::resize(QSize size) {
    // The window manager answers in its own time, and may first restore an older size.
    QDeadlineTimer askAgain;
    // The size is judged only when the timer has run out, at once and then every 100 ms, and is
    // asked for again each time. In between the answer is false, so a size that the window merely
    // passes through is less likely to be taken for the final one.
    require(
        [&] {
            const bool done = window().windowStates() == Qt::WindowNoState && window().size() == size;
            if (!askAgain.hasExpired())
                return false;
            window().setWindowStates(Qt::WindowNoState);
            window().resize(size);
            askAgain.setRemainingTime(100ms);
            return done;
        },
        "the window to take its size");
}

QQuickWindow& Journey::window() const {
    return engine->window();
}

VirtualPad& Journey::pad() {
    if (!virtualPad)
        virtualPad = std::make_unique<VirtualPad>();
    return *virtualPad;
}

void Journey::passLockOut() {
    // Queued events go first, so that a lock-out they begin is also covered by the move of the
    // clock.
    processEvents();
    advance(kLockOut);
}

void Journey::require(const std::function<bool()>& condition, const QString& what) {
    if (waitUntil(condition))
        return;
    // Gathered before the screenshot, which takes time to settle and could show a later state.
    const QString seen = "\nTexts: " + visibleTexts().join(" | ") +
                         "\nInput layers: " + GamepadNavigationManager::layerNames().join(", ");
    screenshot("failure");
    throw std::runtime_error(("Gave up waiting for " + what + seen).toStdString());
}

} // namespace lb::test
