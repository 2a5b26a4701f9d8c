#pragma once

#include "platform/operating_system.h"

#include <QString>

namespace lb {

/// The sentence that tells a player which package of their distribution brings a missing core or program;
/// empty when none is known or `os` installs programs some other way. `name` is a program's bare name or
/// a core's file name, with or without its ".so".
[[nodiscard]] QString providingPackageNote(const QString& name, OperatingSystem os = hostOs());

} // namespace lb
