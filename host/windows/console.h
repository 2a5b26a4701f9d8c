#pragma once

#include "engine.h"

namespace lb::host {

/// Opens a console for the process and points standard output and standard error at it.
void openConsole(const LbEmbedder& embedder);

} // namespace lb::host
