/*
 * Takes the power supplies in name order and gives the charge of the first battery of the machine
 * itself whose capacity reads as a number.
 */
#include "platform/battery_level.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace lb {

std::optional<int> readBatteryLevel(const std::filesystem::path& supplies) {
    for (const QFileInfo& supply :
         QDir(supplies).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const auto attribute = [&](const char* name) {
            QFile file(supply.filePath() + '/' + name);
            // An attribute that cannot be read comes out empty, so a battery without a scope still
            // counts. Trimming drops the line end that would spoil the comparisons.
            return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed() : QByteArray();
        };
        // Pads and mice report their batteries here too, with the scope "Device".
        if (attribute("type") != "Battery" || attribute("scope") == "Device")
            continue;

        bool known = false;
        const int percent = attribute("capacity").toInt(&known);
        if (known)
            return std::clamp(percent, 0, 100);
    }
    return std::nullopt;
}

} // namespace lb
