#pragma once

#include "platform/http_client.h"

#include <initializer_list>

namespace lb {

/// How a call to the cloud service ended.
struct CloudResult {
    bool success = false;
    /// Fit to show to the user.
    QString message;
    /// 0 when no answer came.
    int statusCode = 0;
    bool isNetworkError = false;
};

/// A result with what a successful call brings.
template <class Value>
struct CloudAnswer : CloudResult {
    Value value{};
};

/// What the clients of the cloud service share. See docs/cloud-protocol.md.
namespace CloudApi {

inline constexpr auto kTokenKey = "auth_token";
inline constexpr auto kNotAuthenticated = "Not authenticated";

/// Empty when none is stored.
[[nodiscard]] QCoro::Task<QString> readToken();

/// `server` is the key of an address in the build's settings.
[[nodiscard]] HttpRequest get(const QString& server, const QString& path);
[[nodiscard]] HttpRequest post(const QString& server, const QString& path, const QJsonObject& body);

/// Sends the request with the stored token, if there is one.
[[nodiscard]] QCoro::Task<HttpResponse> sendSigned(HttpRequest request);

/// A success for an accepted status. A refusal carries the body's "error", else `refusal`.
[[nodiscard]] CloudResult resultOf(const HttpResponse& response, const QString& refusal,
                                   std::initializer_list<int> accepted = {200});

[[nodiscard]] CloudResult networkError(const QString& error);

/// Throws `Error` when the body is no JSON object, as when a hotspot's login page answers instead.
[[nodiscard]] QVariantMap requireObject(const HttpResponse& response);

/// Reads the body of a successful answer with `read`. A body that cannot be read is a network error.
template <class Read>
[[nodiscard]] auto answerOf(const HttpResponse& response, const CloudResult& result, Read read) {
    using Answer = CloudAnswer<std::invoke_result_t<Read, QVariantMap>>;
    try {
        return result.success ? Answer{result, read(requireObject(response))} : Answer{result};
    } catch (const std::exception& error) {
        return Answer{networkError(QString::fromUtf8(error.what()))};
    }
}

/// The records of a JSON list; none for anything else.
template <class Record>
[[nodiscard]] QList<Record> recordsOf(const QVariant& list) {
    QList<Record> records;
    for (const QVariant& item : list.toList())
        records.append(Record::fromJson(item.toMap()));
    return records;
}

} // namespace CloudApi
} // namespace lb
