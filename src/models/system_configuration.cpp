/*
 * Reads one emulator entry, trying the alternative spellings of a key in order. The two default
 * switches go by the word "true" alone, so 1 leaves them off, while the compatibility flag takes
 * either.
 */
#include "models/system_configuration.h"

namespace lb {

EmulatorDefinition EmulatorDefinition::fromJson(const Row& json) {
    return {
        .name = textOf(json["name"]),
        .uniqueId = textOf(firstValue(json, {"unique_id", "uniqueId"})),
        .platforms = json["platforms"].toMap(),
        .defaultCore = isTrue(json["default_core"]),
        .defaultStandalone = isTrue(json["default_standalone"]),
        .isRaCompatible = flagOf(firstValue(json, {"is_retroachievements_compatible", "is_ra_compatible"})),
    };
}

} // namespace lb
