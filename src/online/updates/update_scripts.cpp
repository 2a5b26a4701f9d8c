#include "online/updates/update_scripts.h"

#include "base/error.h"
#include "base/files.h"

#include <QRegularExpression>

namespace lb::UpdateScripts {
namespace {

// In these texts %1 is the first script, %2 the log, %3 the payload and %4 the installation folder.
// %5 is that folder again in the batch script, and the id of the process in the shell script. %6 is the
// line that removes the scratch folder, or nothing.

constexpr auto kBatchStageTwo = R"bat(setlocal enabledelayedexpansion
set RETRY_COUNT=0
set MAX_RETRIES=5

echo Starting update copy... > "%2"

:RETRY
timeout /t 2 /nobreak >nul
echo Attempt %RETRY_COUNT%... >> "%2"
xcopy /E /I /Y /Q "%3" "%4" >> "%2" 2>&1

if errorlevel 1 (
    set /a RETRY_COUNT+=1
    if !RETRY_COUNT! LSS %MAX_RETRIES% (
        echo Copy failed, retrying in 2 seconds... >> "%2"
        goto RETRY
    )
    echo CRITICAL ERROR: Update synchronization failed after %MAX_RETRIES% attempts. >> "%2"
    echo Please verify that no instances of lanternbay.exe are currently active. >> "%2"
    start notepad "%2"
    exit
)

echo Update successfully applied. >> "%2"
start "" "%5\lanternbay.exe"
del /F /Q "%1" >nul 2>&1
%6
(goto) 2>nul & del "%~f0"
)bat";

// Files are replaced, not overwritten: another instance may still have them mapped.
constexpr auto kShellStageTwo = R"sh(#!/bin/sh
stage1=%1
log=%2
payload=%3
install=%4
retry_count=0
max_retries=5

echo "Starting update copy..." > "$log"

while :; do
    sleep 2
    echo "Attempt $retry_count..." >> "$log"
    [ ! -e /proc/%5/exe ] && cp -R --remove-destination -- "$payload/." "$install/" >> "$log" 2>&1 && break

    retry_count=$((retry_count + 1))
    if [ "$retry_count" -ge "$max_retries" ]; then
        echo "CRITICAL ERROR: Update synchronization failed after $max_retries attempts." >> "$log"
        echo "Please verify that no instances of lanternbay are currently active." >> "$log"
        xdg-open "$log"
        exit 1
    fi
    echo "Copy failed, retrying in 2 seconds..." >> "$log"
done

echo "Update successfully applied." >> "$log"
"$install/lanternbay" &
rm -f -- "$stage1" "$0"
%6
)sh";

bool contains(const QString& text, const char* pattern) {
    return text.contains(QRegularExpression(pattern));
}

/// For use between double quotes, where "&" and its like mean nothing but "%" still does.
QString batchPath(QString path) {
    if (contains(path, R"(["\r\n])"))
        throw Error("A batch script cannot hold the path " + path);
    return path.replace('/', '\\').replace("%", "%%");
}

/// Like `batchPath`, under delayed expansion. That reads "^" as an escape, but only where the command's
/// arguments, this path and its `neighbour`, hold a "!".
QString delayedBatchPath(const QString& path, const QString& neighbour = {}) {
    QString text = batchPath(path);
    if (path.contains('!') || neighbour.contains('!'))
        text.replace("^", "^^").replace("!", "^!");
    return text;
}

QString batchScript(const QString& body) {
    // The interpreter would read UTF-8 in the console's old code page.
    return (contains(body, R"([^\x00-\x7f])") ? "@echo off\nchcp 65001 >nul\n" : "@echo off\n") + body;
}

std::pair<Script, Script> batchScripts(const Job& job, const QString& log) {
    const QString first = job.workFolder + "/update_stage1.bat";
    const QString second = job.workFolder + "/update_stage2.bat";

    // "cmd /c" takes the quotes off a command that starts with one and holds any of these characters.
    // "call" keeps them on, but would double a "^"; a second pair of quotes does not.
    QString quoted = '"' + batchPath(second) + '"';
    if (second.contains('^'))
        quoted = "^\"" + quoted + "^\"";
    else if (contains(second, "[&()@,;=]"))
        quoted.prepend("call ");

    const QString copying =
        QString(kBatchStageTwo)
            .arg(delayedBatchPath(first), delayedBatchPath(log),
                 delayedBatchPath(job.payload, job.installation),
                 delayedBatchPath(job.installation, job.payload), delayedBatchPath(job.installation),
                 job.scratch.isEmpty() ? QString()
                                       : "rmdir /S /Q \"" + delayedBatchPath(job.scratch) + "\" >nul 2>&1");
    return {{first, batchScript("start /min cmd /c " + quoted + '\n')}, {second, batchScript(copying)}};
}

QString shellWord(QString text) {
    return '\'' + text.replace('\'', R"('\'')") + '\'';
}

std::pair<Script, Script> shellScripts(const Job& job, const QString& log) {
    const QString first = job.workFolder + "/update_stage1.sh";
    const QString second = job.workFolder + "/update_stage2.sh";
    const QString copying =
        QString(kShellStageTwo)
            .arg(shellWord(first), shellWord(log), shellWord(job.payload), shellWord(job.installation),
                 QString::number(job.processId),
                 job.scratch.isEmpty() ? QString() : "rm -rf -- " + shellWord(job.scratch));
    return {{first, "#!/bin/sh\n/bin/sh " + shellWord(second) + " &\n"}, {second, copying}};
}

} // namespace

std::pair<Script, Script> compose(const Job& job, OperatingSystem os) {
    const QString log = job.workFolder + "/update_xcopy.log";
    return os == OperatingSystem::Windows ? batchScripts(job, log) : shellScripts(job, log);
}

Command write(const Job& job, OperatingSystem os) {
    const auto [first, second] = compose(job, os);
    writeFileAtomically(second.path, second.text.toUtf8());
    writeFileAtomically(first.path, first.text.toUtf8());

    // Qt quotes a program only for its blanks, and the interpreter would split this one at an "&".
    if (os == OperatingSystem::Windows)
        return {'"' + first.path + '"', {}};
    // Through the shell, since nothing may be executable in the temporary folder.
    return {"/bin/sh", {first.path}};
}

} // namespace lb::UpdateScripts
