#pragma once

#include "support/test_support.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>

namespace lb::bench {

/// A Qt Quick program on the virtual display, watched from outside until this object goes.
/// Times are milliseconds since its start. A wait that gives up throws.
class WatchedProgram {
public:
    /// Starts it and waits for its first frame.
    explicit WatchedProgram(const QString& path);
    ~WatchedProgram();

    /// The yardstick: a full-screen Qt Quick window with nothing in it.
    [[nodiscard]] static QString bareWindow();
    /// Copies the bundle to where the sandbox keeps its program, and gives the path to start.
    [[nodiscard]] static QString installApplication(const test::Sandbox& sandbox);

    [[nodiscard]] double firstFrameTime() const { return frameTimes.front(); }
    [[nodiscard]] int framesDrawn() const { return static_cast<int>(frameTimes.size()); }
    /// After `waitUntilStill`, the time at which it became ready: its last change before a still second.
    [[nodiscard]] double lastFrameTime() const { return frameTimes.back(); }
    /// The longest wait between two frames, from the first frame after `from` to the last.
    [[nodiscard]] double longestGapAfter(double from) const;

    /// How many of its frames from `from` to `to` the UI thread took part in, by handing a scene over, and
    /// how long it waited for the thread that draws meanwhile.
    struct UiThreadInFrames {
        int frames = 0;
        int handedOver = 0;
        double waited = 0;
    };
    [[nodiscard]] UiThreadInFrames uiThreadInFrames(double from, double to) const;

    /// When it last printed a line with `text` in it. Waits for the first.
    [[nodiscard]] double timeOfLine(const QString& text);
    /// The last line that it printed with `text` in it. Waits for the first.
    [[nodiscard]] QString lineWith(const QString& text);

    /// Waits until no frame has been drawn for a second, or for ten seconds at most.
    void waitUntilStill();
    /// Lets it run for that much real time.
    void watchFor(Milliseconds duration);

    [[nodiscard]] double residentMegabytes() const;
    /// Of all its threads, since its start.
    [[nodiscard]] double processorMilliseconds() const;
    /// Of its threads of that name, such as "QSGRenderThread", the one that draws.
    [[nodiscard]] double processorMillisecondsOf(const QString& threadName) const;
    /// Of its UI thread alone.
    [[nodiscard]] double processorMillisecondsOfUiThread() const;
    /// How long its UI thread has waited for a core while it could run, since its start.
    [[nodiscard]] double runQueueMillisecondsOfUiThread() const;

private:
    void readLines();
    /// Waits for the first.
    [[nodiscard]] const std::pair<double, QString>& lastLineWith(const QString& text);
    [[nodiscard]] double now() const { return static_cast<double>(sinceStart.nsecsElapsed()) / 1e6; }
    [[nodiscard]] QString processFile(const QString& name) const;

    QProcess process;
    QElapsedTimer sinceStart;
    bool sceneDrawn = false;
    std::vector<double> frameTimes;
    std::vector<std::pair<double, QString>> lines;
};

} // namespace lb::bench
