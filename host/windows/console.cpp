/*
 * Gives a process that has no console a new one, then points the C streams, the C++ streams and
 * the embedder's at it.
 */
#include "windows/console.h"

#include <io.h>
#include <windows.h>

#include <cstdio>
#include <ios>

namespace lb::host {

void openConsole(const LbEmbedder& embedder) {
    if (!AllocConsole())
        return;
    if (!std::freopen("CONOUT$", "w", stdout))
        _dup2(_fileno(stdout), 1);
    if (!std::freopen("CONOUT$", "w", stderr))
        _dup2(_fileno(stdout), 2);
    std::ios::sync_with_stdio();
    embedder.resync_output_streams();
}

} // namespace lb::host
