/*
 * Writes a shell script that stands in for an emulator, and deals with its processes through files
 * beside it. Each start appends its arguments to a log and creates a marker file named after its
 * process number. `waitForStart` and `startCount` read the log through `starts`, and `quit`
 * removes the markers, which the running scripts poll.
 */
#include "support/stub_emulator.h"

#include "base/files.h"
#include "support/waiting.h"

#include <QDir>

namespace lb::test {
namespace {

// A process lives for as long as its own marker file does, so none survives the sandbox.
// Each start is one record in the log: units end with \037 and the record with \036.
constexpr auto kPreamble = R"(#!/bin/sh
run() { while [ -e "$1" ]; do sleep 0.05; echo output; done; }
if [ "$1" = --second ]; then run "$2"; exit; fi
marker="$0.$$.running"
: > "$marker"
{ printf '%s\037' "$@"; printf '\036'; } >> "$0.log"
)";

QByteArray lastLine(StubEmulator::Behaviour behaviour) {
    switch (behaviour) {
    case StubEmulator::Behaviour::handsOver:
        // The second process gets the first one's marker, so `quit` ends it too. The preamble
        // handles "--second" before it logs, so handing over counts as one start.
        return R"("$0" --second "$marker" &)";
    case StubEmulator::Behaviour::fails:
        return "exit 1";
    case StubEmulator::Behaviour::complains:
        return "echo 'Loading the game...'; echo 'BIOS not found: bios.bin' >&2; exit 255";
    case StubEmulator::Behaviour::aborts:
        return "echo 'core.c:12: Assertion failed' >&2; kill -ABRT $$";
    case StubEmulator::Behaviour::runsThenFails:
        return R"(run "$marker" > /dev/null; exit 1)";
    default:
        return R"(run "$marker")";
    }
}

} // namespace

StubEmulator::StubEmulator(const Sandbox& sandbox, const QString& relativePath, Behaviour behaviour)
    : program(sandbox.write(relativePath, kPreamble + lastLine(behaviour) + '\n')) {
    // The script cannot be started until it has the execute bit.
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void StubEmulator::putOnPath() const {
    // Goes in front, so it is found before an installed program of the same name. The sandbox's
    // destructor puts the old value back.
    qputenv("PATH", QFileInfo(program).path().toUtf8() + ':' + qgetenv("PATH"));
}

void StubEmulator::installForNes() const {
    putOnPath();
    for (const char* core : {"nestopia", "fceumm", "mesen"})
        addCore(QString(core) + "_libretro.so");
}

QString StubEmulator::addCore(const QString& fileName) const {
    const QString core = QFileInfo(program).dir().filePath("cores/" + fileName);
    writeFileAtomically(core, {});
    return core;
}

QStringList StubEmulator::waitForStart(int count) const {
    if (!waitUntil([&] { return startCount() >= count; }))
        throw std::runtime_error(program.toStdString() + " was not started");
    // Each argument ends with \037, so the last one is chopped off before splitting: "-f\037x\037"
    // gives "-f" and "x". A start without arguments gives one empty string, as printf still prints
    // its format once.
    return starts().last().chopped(1).split('\037');
}

void StubEmulator::quit() const {
    QDir folder = QFileInfo(program).dir();
    for (const QString& marker : folder.entryList({QFileInfo(program).fileName() + ".*.running"}))
        folder.remove(marker);
}

QStringList StubEmulator::starts() const {
    if (!QFile::exists(program + ".log"))
        return {};
    QStringList records = QString::fromUtf8(readFile(program + ".log")).split('\036');
    // Each record ends with \036, so the piece after the last one is empty, or a record that is
    // still being written. Dropping it means that a start counts only once it is complete.
    records.removeLast();
    return records;
}

// An iNES file: a 16-byte header that announces one 16 KiB program bank and one 8 KiB picture
// bank, then the banks. 4c0080 is JMP $8000, low byte first, and the three vectors in the bank's
// last 6 bytes point to $8000 as well, so reset and interrupts all land on the jump.
QByteArray idleNesRom() {
    const QByteArray header = QByteArray("NES\x1a\x01\x01").leftJustified(16, '\0');
    const QByteArray jumpToStart = QByteArray::fromHex("4c0080");
    const QByteArray vectors = QByteArray::fromHex("008000800080");
    return header + jumpToStart.leftJustified(16384 - vectors.size(), '\0') + vectors +
           QByteArray(8192, '\0');
}

} // namespace lb::test
