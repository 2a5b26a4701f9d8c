/*
 * Builds the requests of the cloud's clients and sorts the responses into success, refusal and
 * network error. A client makes a request with get or post, sends it, and hands the response to
 * resultOf; where the body matters, answerOf then reads it by way of requireObject.
 */
#include "online/cloud/cloud_api.h"

#include "base/error.h"
#include "platform/build_settings.h"
#include "platform/secure_storage.h"

#include <QJsonDocument>

#include <algorithm>

namespace lb::CloudApi {

QCoro::Task<QString> readToken() {
    const std::optional<QString> token = co_await SecureStorage::instance().read(kTokenKey);
    co_return token.value_or(QString());
}

HttpRequest get(const QString& server, const QString& path) {
    HttpRequest request;
    request.url = BuildSettings::address(server, path);
    request.headers.insert("Content-Type", "application/json");
    return request;
}

HttpRequest post(const QString& server, const QString& path, const QJsonObject& body) {
    HttpRequest request = get(server, path);
    request.method = "POST";
    request.setJson(body);
    return request;
}

QCoro::Task<HttpResponse> sendSigned(HttpRequest request) {
    const QString token = co_await readToken();
    if (!token.isEmpty())
        request.setBearerToken(token);
    co_return co_await HttpClient::send(request);
}

CloudResult resultOf(const HttpResponse& response, const QString& refusal,
                     std::initializer_list<int> accepted) {
    // Tested first, since without an answer there is no status to compare.
    if (response.failed())
        return networkError(response.error);
    if (std::ranges::count(accepted, response.status) > 0)
        return {.success = true, .statusCode = response.status};
    return {.message = response.json().value("error").toString(refusal), .statusCode = response.status};
}

CloudResult networkError(const QString& error) {
    // The status stays 0 even when answerOf calls this for a 200 with an unreadable body.
    return {.message = "Network error: " + error, .isNetworkError = true};
}

QVariantMap requireObject(const HttpResponse& response) {
    const QJsonDocument body = QJsonDocument::fromJson(response.body);
    // Broken JSON and an empty body both give a null document, so they fail this test just as a
    // list does.
    if (!body.isObject())
        throw Error("The server's answer cannot be read");
    return body.object().toVariantMap();
}

} // namespace lb::CloudApi
