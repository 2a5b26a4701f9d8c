#include "platform/program_output.h"

#include "base/error.h"

#include <QDir>
#include <QTemporaryFile>

namespace lb {
namespace {

/// The file is emptied past this size, and only this much of its end is ever read.
constexpr qint64 kKeptBytes = 64 * 1024;
constexpr qint64 kReadBytes = 8 * 1024;
constexpr Milliseconds kTrimInterval = 10s;

} // namespace

ProgramOutput::ProgramOutput() {
    QTemporaryFile made(QDir::tempPath() + "/lanternbay-output-XXXXXX");
    made.setAutoRemove(false);
    if (!made.open())
        throw Error("No file for a program's output: " + made.errorString());
    name = made.fileName();
    made.close();
    file.setFileName(name);
    if (!file.open(QIODevice::ReadWrite)) {
        QFile::remove(name);
        throw Error("No file for a program's output: " + file.errorString());
    }
    trimming.every(kTrimInterval, [this] { trim(); });
}

ProgramOutput::~ProgramOutput() {
    letGoOfName();
}

void ProgramOutput::letGoOfName() {
    // A system that keeps the names of open files gets another try when this object goes.
    if (!name.isEmpty() && QFile::remove(name))
        name.clear();
}

void ProgramOutput::trim() {
    // The program appends, so it goes on writing from the new end.
    if (file.size() > kKeptBytes)
        file.resize(0);
}

QString ProgramOutput::lastLines(int count) const {
    const qint64 size = file.size();
    const qint64 from = std::max<qint64>(0, size - kReadBytes);
    if (!file.seek(from))
        return {};
    QByteArray tail = file.read(size - from);
    // A line cut by where the reading began is not shown.
    if (from > 0)
        tail = tail.mid(tail.indexOf('\n') + 1);
    QStringList lines;
    for (const QByteArray& line : tail.split('\n')) {
        if (const QString text = QString::fromLocal8Bit(line).trimmed(); !text.isEmpty())
            lines << text;
    }
    return lines.mid(std::max<qsizetype>(0, lines.size() - count)).join('\n');
}

} // namespace lb
