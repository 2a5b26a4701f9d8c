#pragma once

namespace lb::GameSessionPersistence {

/// Whether the next scan is to leave the ROMs alone. The preference that says so holds only once.
[[nodiscard]] bool consumeSkipStartupScan();

} // namespace lb::GameSessionPersistence
