#pragma once

#include <functional>

namespace lb::test {

/// Runs `work` in a copy of this process, which then ends without closing the database, as in a crash.
/// False when it was killed before that.
[[nodiscard]] bool survivesInChild(const std::function<void()>& work);

/// Kills this process once the connections opened from now on have run that many SQL statements.
void dieAfterStatements(int count);

} // namespace lb::test
