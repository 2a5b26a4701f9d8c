#pragma once

#include <QString>

namespace lb {

/// What the sign-in and account screens say of how long a sign-in lasts: empty where the keyring keeps
/// it, and otherwise that it lasts until the program closes.
[[nodiscard]] QString signInLifetimeNote();

} // namespace lb
