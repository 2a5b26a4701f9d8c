#pragma once

#include "support/sandbox.h"

#include <QStringList>

namespace lb::test {

/// A program that records how it was started and then runs until the test ends it.
class StubEmulator {
public:
    enum class Behaviour {
        runs,
        /// Starts a second process of its own name, and exits.
        handsOver,
        /// Exits at once with code 1.
        fails,
        /// Says what it lacks, on its standard output and error, and exits at once with code 255.
        complains,
        /// Says that it failed an assertion, and aborts.
        aborts,
        /// Runs like `runs`, and exits with code 1 when ended.
        runsThenFails,
    };

    /// Writes the program to `relativePath` in the sandbox.
    StubEmulator(const Sandbox& sandbox, const QString& relativePath, Behaviour behaviour = Behaviour::runs);
    ~StubEmulator() { quit(); }

    [[nodiscard]] const QString& path() const { return program; }

    /// Makes its bare name, such as "retroarch", lead to it.
    void putOnPath() const;

    /// Like `putOnPath`, with the cores of the NES, so that "bin/retroarch" plays those games.
    void installForNes() const;

    /// Puts a file of that name into the "cores" folder beside it, and returns its full path.
    QString addCore(const QString& fileName) const;

    /// The arguments of the latest start, once it has been started `count` times. Throws if it never is.
    [[nodiscard]] QStringList waitForStart(int count = 1) const;
    [[nodiscard]] int startCount() const { return static_cast<int>(starts().size()); }

    /// Ends every process that it has started so far.
    void quit() const;

private:
    [[nodiscard]] QStringList starts() const;

    QString program;
};

/// The smallest NES game: it jumps to itself for ever.
[[nodiscard]] QByteArray idleNesRom();

} // namespace lb::test
