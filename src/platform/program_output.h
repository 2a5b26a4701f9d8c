#pragma once

#include "base/clock.h"

#include <QFile>
#include <QString>

namespace lb {

/// What a started program prints on its standard output and error, kept to tell why it ended.
///
/// The program appends to a file that loses its name as soon as the program has it, so nothing is ever
/// left behind, and that is emptied whenever it grows large, so a talkative program fills no disk. The
/// program never waits on it, and it outlives the application as it would with its output discarded.
class ProgramOutput {
public:
    /// Throws `Error` when no temporary file can be made.
    ProgramOutput();
    ~ProgramOutput();
    ProgramOutput(const ProgramOutput&) = delete;
    ProgramOutput& operator=(const ProgramOutput&) = delete;

    /// The name to hand to the program, before `letGoOfName`.
    [[nodiscard]] const QString& path() const { return name; }
    /// Removes the name; the program and this object keep writing and reading the file.
    void letGoOfName();

    /// At most `count` of the last lines, without blank ones, as one text; empty when there are none.
    [[nodiscard]] QString lastLines(int count) const;

private:
    void trim();

    QString name;
    mutable QFile file;
    Timer trimming;
};

} // namespace lb
