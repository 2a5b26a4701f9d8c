#pragma once

#include <QString>

namespace lb {

/// The folders that RetroArch's configuration file names. One left at its default is empty.
struct RetroArchConfig {
    /// Empty when no configuration file was found.
    QString configPath;
    QString systemDirectory;
    QString savefileDirectory;
    QString savestateDirectory;
};

} // namespace lb
