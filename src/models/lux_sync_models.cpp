/*
 * Converts the cloud service's quota and file records from JSON, and file records back to it.
 * Missing numbers become 0, except the modification time, which stays unset so that it can't be
 * mistaken for the epoch.
 */
#include "models/lux_sync_models.h"

#include "base/error.h"

namespace lb {
namespace {

// The limit itself is still accepted, in both directions; one millisecond beyond it throws.
constexpr qint64 kMaxTimestamp = 8'640'000'000'000'000;

std::optional<qint64> modificationTimeOf(const QVariant& value) {
    const auto timestamp = integerOf(value);
    // A missing time passes through as `nullopt`; only a number out of range is an error, and it
    // fails the whole `LuxSyncFile::fromJson`.
    if (timestamp && (*timestamp > kMaxTimestamp || *timestamp < -kMaxTimestamp))
        throw Error(QString("Modification time out of range: %1").arg(*timestamp));
    return timestamp;
}

} // namespace

LuxSyncQuota LuxSyncQuota::fromJson(const Row& json) {
    return {
        .usedQuota = integerOf(json["used_quota"]).value_or(0),
        .totalQuota = integerOf(json["total_quota"]).value_or(0),
    };
}

LuxSyncFile LuxSyncFile::fromJson(const Row& json) {
    // The digest is looked up under two names, but `toJson` writes it as "file_hash" only.
    return {
        .id = textOf(json["id"]),
        .fileName = textOf(json["file_name"]),
        .filePath = textOf(json["file_path"]),
        .fileSize = integerOf(json["file_size"]).value_or(0),
        .gameName = textOf(json["game_name"]),
        .createdAt = timeOrNow(json["created_at"]),
        .fileModifiedAtTimestamp = modificationTimeOf(json["file_modified_at_timestamp"]),
        .userId = textOf(json["user_id"]),
        .fileHash = textOf(firstValue(json, {"file_hash", "checksum"})),
    };
}

Row LuxSyncFile::toJson() const {
    // An unknown modification time or digest goes through the null helpers, not out as 0 or as a
    // plain text.
    return {
        {"id", id},
        {"file_name", fileName},
        {"file_path", filePath},
        {"file_size", fileSize},
        {"game_name", gameName},
        {"created_at", timeOrNull(createdAt)},
        {"file_modified_at_timestamp", valueOrNull(fileModifiedAtTimestamp)},
        {"user_id", userId},
        {"file_hash", textOrNull(fileHash)},
    };
}

} // namespace lb
