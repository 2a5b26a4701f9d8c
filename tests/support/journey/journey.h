#pragma once

#include "support/journey/fake_platform.h"
#include "support/test_support.h"
#include "support/virtual_pad.h"
#include "ui/widgets/navigator.h"

#include <QImage>
#include <QQuickItem>

#include <source_location>

namespace lb {
class AppEngine;
}

namespace lb::test {

/// Runs the whole application inside the test and uses it as a player would.
///
/// Needs a `Sandbox` that outlives it. Any Qt or QML warning fails the test. A step that cannot be
/// carried out throws, which ends the test with the reason and a screenshot named "failure".
class Journey {
public:
    struct Options {
        /// None leaves the window as the application opened it.
        std::optional<QSize> windowSize = QSize(1280, 720);
        QString entryPoint = "main";
    };

    Journey();
    ~Journey();

    void start();
    void start(const Options& options);
    /// Closes the application. It can be started again, on what it stored.
    void stop();
    void restart();

    /// One press, made after the input lock-outs have passed. The clock moves 300 ms for that.
    void press(Qt::Key key, int times = 1);
    void press(Qt::KeyboardModifier modifier, Qt::Key key);
    void press(PadButton button, int times = 1);
    /// Types into the focused text field.
    void type(const QString& text);
    /// Clicks the middle of the visible item with that `objectName` or text, once there is one.
    void click(const QString& nameOrText);
    void click(QPoint position);
    /// Turns the mouse wheel over `position`, away from the player for a positive count. The event is stamped
    /// with the clock's time, as the windowing system stamps a real one.
    void turnWheel(QPoint position, int notches);

    /// Moves the clock on and handles what that sets off.
    void advance(Milliseconds duration);

    /// Waits for a state, in real time.
    void waitFor(const std::function<bool()>& condition,
                 std::source_location from = std::source_location::current());
    /// Waits until a visible text contains `text`. A screen that has closed keeps its texts on show while it
    /// fades out: right after one, a text that it shared with the next one says nothing of the next.
    void waitForText(const QString& text);
    /// Waits until `item` finds one, and returns it. A list makes its rows a frame after it is shown.
    QQuickItem& waitForItem(const QString& nameOrText);
    /// Waits until that input layer is the active one.
    void waitForLayer(const QString& name);

    /// Waits until a screen of that type is shown, and returns it.
    template <class State>
    State& waitForScreen(std::source_location from = std::source_location::current()) {
        waitFor([this] { return screen<State>() != nullptr; }, from);
        return *screen<State>();
    }

    /// The shown screen of that type, or null.
    template <class State>
    [[nodiscard]] State* screen() const {
        for (State* candidate : Navigator::instance().findChildren<State*>())
            if (candidate->isShown())
                return candidate;
        return nullptr;
    }

    /// In the order they are painted.
    [[nodiscard]] QList<QQuickItem*> visibleItems() const;
    /// The topmost visible item with that `objectName` or text, or null.
    [[nodiscard]] QQuickItem* item(const QString& nameOrText) const;
    [[nodiscard]] QStringList visibleTexts() const;
    [[nodiscard]] bool showsText(const QString& text) const;
    /// The visible texts that end in an ellipsis for want of room, one a line.
    [[nodiscard]] QString cutTexts() const;

    void resize(QSize size);

    /// The frames that reached the display within `span` of real time, and how many of them the UI thread
    /// took part in by handing a scene over.
    struct FramesDrawn {
        int swapped = 0;
        int synchronized = 0;
    };
    FramesDrawn framesWithin(Milliseconds span);
    /// Waits until the window rests: the last frame that it began has reached the display, and it has begun
    /// no other for `span` of real time. A busy machine may draw the frames of a change long after it, and
    /// take longer than `span` over one of them. Gives false if it still draws after `limit`.
    [[nodiscard]] bool waitUntilStill(Milliseconds span = 300ms, Milliseconds limit = 5s);

    /// Waits for the picture to come to rest, and saves it as "screenshots/<name>.png" in the build folder.
    QImage screenshot(const QString& name);
    /// With LANTERNBAY_SCREENSHOTS set, saves "<name>.png": one sheet of the screen at 1280x720 and
    /// 640x480, dark and light, for a person to look at. Set to "all", it also saves "<name>.large.png",
    /// at 1920x1080 and 1280x800. Otherwise only lays the screen out at the first two sizes.
    void review(const QString& name);

    [[nodiscard]] QQuickWindow& window() const;
    [[nodiscard]] VirtualPad& pad();

    /// The addresses handed to the browser; clear `browserWorks` to make that fail.
    RecordingUrlOpener urlOpener;
    /// Keeps every journey from switching the machine off.
    RecordingPowerControl power;
    /// Survives a restart, as a keyring would.
    MemorySecureStorage secrets;
    /// Whether the application has asked to end.
    [[nodiscard]] bool exitRequested() const { return windowManager && windowManager->exitRequested; }

private:
    void passLockOut();
    void require(const std::function<bool()>& condition, const QString& what);
    QImage settledPicture();
    /// From the window's first frame, on the thread that draws.
    struct FramesBegun;
    void watchFrames();
    /// The screen at two sizes side by side, dark above light. `left` is the taller.
    QImage sheet(QSize left, QSize right);

    Options options;
    QtMessageHandler previousHandler;
    std::unique_ptr<AppEngine> engine;
    std::unique_ptr<RecordingWindowManager> windowManager;
    std::unique_ptr<VirtualPad> virtualPad;
    std::shared_ptr<FramesBegun> framesBegun;
};

} // namespace lb::test
