/*
 * Turns an emulator's configuration into a settings record, in which the path, the detected flag
 * and the detection time are present even when unset.
 */
#include "models/emulator_model.h"

namespace lb {

Row EmulatorModel::toJson() const {
    Row json{{"path", path}, {"detected", detected}, {"lastDetection", timeOrNull(lastDetection)}};
    Row candidates;
    for (const auto& [key, paths] : possiblePaths.asKeyValueRange())
        candidates.insert(key, paths);
    // Optional members are left out rather than written empty.
    if (!candidates.isEmpty())
        json.insert("possiblePaths", candidates);
    if (!uniqueId.isEmpty())
        json.insert("uniqueId", uniqueId);
    return json;
}

} // namespace lb
