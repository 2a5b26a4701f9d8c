/*
 * Starts a Qt Quick program as a child process and measures it through its log output and its
 * files under `/proc`. `readLines` sorts the output into frame times and other lines, and the
 * queries search these two lists. Output is read only while a method here waits, and each line
 * gets the time at which it was read, so a test should spend its waiting in `watchFor` or
 * `waitUntilStill`.
 */
#include "bench/support/watched_program.h"

#include "base/error.h"
#include "base/files.h"
#include "bench/support/measuring.h"

#include <QDir>
#include <QRegularExpression>

#include <filesystem>
#include <ranges>
#include <unistd.h>

namespace lb::bench {

WatchedProgram::WatchedProgram(const QString& path) {
    // Qt then prints a line for every frame, so neither program needs code for being measured.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES",
                       "qt.scenegraph.time.renderloop.debug=true;qt.scenegraph.time.renderer.debug=true");
    environment.insert("QT_FORCE_STDERR_LOGGING", "1");
    process.setProcessEnvironment(environment);
    // Qt logs to standard error; merged, those lines arrive through the one channel that
    // `readLines` reads.
    process.setProcessChannelMode(QProcess::MergedChannels);

    // The clock starts before the process does, so that launching it is part of every time.
    sinceStart.start();
    process.start(path, {});
    while (frameTimes.empty()) {
        if (!process.waitForReadyRead(60'000))
            throw Error(path + " drew no frame");
        readLines();
    }
}

WatchedProgram::~WatchedProgram() {
    process.kill();
    // `kill` only sends the signal. Waiting lets the program end before the next measurement
    // begins.
    process.waitForFinished();
}

QString WatchedProgram::bareWindow() {
    return test::buildPath("bench/bare_window");
}

QString WatchedProgram::installApplication(const test::Sandbox& sandbox) {
    // Without an option to overwrite, the copy throws on a file that already exists, so this works
    // once for each sandbox.
    std::filesystem::copy(test::buildPath("bundle").toStdString(), sandbox.path("app").toStdString(),
                          std::filesystem::copy_options::recursive);
    return sandbox.path("app/lanternbay");
}

void WatchedProgram::readLines() {
    while (process.canReadLine()) {
        // A scene's line must come before the "frame rendered" line that counts, and each count
        // uses it up. A "frame rendered" line without one is kept among the other lines.
        const QString line = process.readLine();
        // The loop also reports turns in which nothing was drawn, as before the window is shown.
        if (line.contains("time in renderer"))
            sceneDrawn = true;
        else if (line.contains("frame rendered", Qt::CaseInsensitive) && std::exchange(sceneDrawn, false))
            frameTimes.push_back(now());
        else
            lines.emplace_back(now(), line);
    }
}

const std::pair<double, QString>& WatchedProgram::lastLineWith(const QString& text) {
    for (;; readLines()) {
        // Looks first at what has been read already, newest first, and reads more only if nothing
        // matches. The reference holds only until `readLines` adds another line, so the callers
        // copy from it at once.
        for (const auto& timedLine : lines | std::views::reverse)
            if (timedLine.second.contains(text))
                return timedLine;
        if (!process.waitForReadyRead(60'000))
            throw Error("The program never printed " + text);
    }
}

double WatchedProgram::timeOfLine(const QString& text) {
    return lastLineWith(text).first;
}

QString WatchedProgram::lineWith(const QString& text) {
    return lastLineWith(text).second;
}

void WatchedProgram::watchFor(Milliseconds duration) {
    for (const QDeadlineTimer end(duration); !end.hasExpired(); readLines()) {
        if (process.state() == QProcess::NotRunning)
            throw Error("The program has ended");
        // Returns early whenever output arrives, hence the remaining time rather than the whole
        // duration. `readLines` runs after every wait, so the output of the last one is read too.
        process.waitForReadyRead(static_cast<int>(end.remainingTime()));
    }
}

void WatchedProgram::waitUntilStill() {
    // The constructor has seen a frame, so the first turn always runs. With 40 frames at the
    // start, 55 after one second and 55 after two, it stops after the second.
    for (int second = 0, before = 0; second < 10 && before != framesDrawn(); ++second) {
        before = framesDrawn();
        watchFor(1s);
    }
}

WatchedProgram::UiThreadInFrames WatchedProgram::uiThreadInFrames(double from, double to) const {
    static const QRegularExpression waited("blockedForSync=(\\d+) ms");
    UiThreadInFrames counted;
    counted.frames = static_cast<int>(
        std::ranges::count_if(frameTimes, [&](double at) { return at >= from && at <= to; }));
    // Each line with `blockedForSync` is one hand-over by the UI thread. A frame that the render
    // thread drew on its own adds to `frames` alone.
    for (const auto& [at, line] : lines)
        if (const QRegularExpressionMatch handOver = waited.match(line);
            handOver.hasMatch() && at >= from && at <= to) {
            ++counted.handedOver;
            counted.waited += handOver.captured(1).toDouble();
        }
    return counted;
}

double WatchedProgram::longestGapAfter(double from) const {
    double longest = 0;
    // A gap counts only if it begins at or after `from`: with frames at 100, 116 and 150 ms and
    // `from` at 110, the result is 34. Fewer than two such frames give 0.
    for (size_t frame = 1; frame < frameTimes.size(); ++frame)
        if (frameTimes[frame - 1] >= from)
            longest = std::max(longest, frameTimes[frame] - frameTimes[frame - 1]);
    return longest;
}

QString WatchedProgram::processFile(const QString& name) const {
    return readFile(QString("/proc/%1/%2").arg(process.processId()).arg(name));
}

double WatchedProgram::residentMegabytes() const {
    return bench::residentMegabytes(process.processId());
}

namespace {

double processorMillisecondsIn(const QString& stat) {
    // The times in user and in kernel mode are the 12th and 13th field after the program's name.
    const QStringList fields = stat.section(") ", -1).split(' ');
    return (fields.at(11).toDouble() + fields.at(12).toDouble()) * 1000 /
           static_cast<double>(sysconf(_SC_CLK_TCK));
}

} // namespace

double WatchedProgram::processorMillisecondsOfUiThread() const {
    // The UI thread is the one whose id is the process's.
    return processorMillisecondsIn(processFile(QString("task/%1/stat").arg(process.processId())));
}

double WatchedProgram::runQueueMillisecondsOfUiThread() const {
    // Its time on a core, then its time waiting for one, in nanoseconds.
    const QString times = processFile(QString("task/%1/schedstat").arg(process.processId()));
    return times.section(' ', 1, 1).toDouble() / 1e6;
}

double WatchedProgram::processorMilliseconds() const {
    return processorMillisecondsIn(processFile("stat"));
}

// Adds up all living threads of that name; one that has ended is no longer listed. Linux keeps at
// most 15 characters of a thread's name, so a longer `threadName` matches nothing.
double WatchedProgram::processorMillisecondsOf(const QString& threadName) const {
    double total = 0;
    const QString tasks = QString("/proc/%1/task").arg(process.processId());
    for (const QString& task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (readFile(tasks + '/' + task + "/comm").trimmed() == threadName)
            total += processorMillisecondsIn(readFile(tasks + '/' + task + "/stat"));
    return total;
}

} // namespace lb::bench
