#pragma once

#include <filesystem>
#include <optional>

namespace lb {

/// The machine's charge in percent; none without a battery. Only Linux looks into `supplies`.
[[nodiscard]] std::optional<int> readBatteryLevel(const std::filesystem::path& supplies);

} // namespace lb
