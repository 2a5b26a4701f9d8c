#pragma once

#include "models/json.h"
#include "models/row.h"

namespace lb::test {

/// A row written as a JSON object.
[[nodiscard]] inline Row jsonRow(const QByteArray& json) {
    return decodeJson(json).toMap();
}

} // namespace lb::test
