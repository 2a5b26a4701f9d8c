#pragma once

#include "base/error.h"
#include "models/media_folder.h"
#include "platform/http_client.h"

namespace lb {

/// Ends a coroutine whose service went away while it waited.
inline void throwIfStopped(const std::stop_token& stop) {
    if (stop.stop_requested())
        throw Error("The application is closing");
}

/// One of a game's media files. Its path comes from the library alone, never from a server.
struct MediaSlot {
    MediaFolder media;
    QString systemId;
    QString systemFolder;
    QString filename;
    /// One of `MediaType`.
    QString type;

    [[nodiscard]] bool isFilled() const;
};

/// Downloads into the slot and tells `ScrapingProvider`. The file is in place exactly when the response is
/// `ok`, which takes a whole PNG or JPEG picture, or a whole MP4 video; otherwise the old one is untouched.
[[nodiscard]] QCoro::Task<HttpResponse> downloadMedia(HttpRequest request, MediaSlot slot,
                                                      std::function<void(double fraction)> onProgress = {});

/// Why a request gave nothing, in words that are safe to log.
[[nodiscard]] QString failureText(const HttpResponse& response);

} // namespace lb
