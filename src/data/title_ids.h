#pragma once

#include "data/rom_listing.h"
#include "data/switch_title_extractor.h"

namespace lb {

/// Fills in the title id of a file that carries one. Reads the file, so it belongs on a worker;
/// a failure is logged and leaves the entry as it was.
void readTitle(RomEntry& entry, const std::optional<SwitchTitleExtractor::Keys>& switchKeys);

/// Whether the system's games are read with the user's Switch keys.
[[nodiscard]] bool readsSwitchTitles(const QString& systemId);
/// The user's keys for a Switch system; none for any other, or when they cannot be loaded. They are found
/// by the settings, so this belongs on the UI thread.
[[nodiscard]] std::optional<SwitchTitleExtractor::Keys> switchKeysFor(const QString& systemId);

namespace VitaTitleExtractor {

/// The trimmed text of a ".psvita" file; empty when it is missing or cannot be read.
[[nodiscard]] QString extractTitleId(const QString& path);

} // namespace VitaTitleExtractor
} // namespace lb
