/*
 * Builds the variable parts of a request, such as query, token and body, and reads an answer as
 * JSON. The setters for JSON and forms each replace the body and its content type, so the last one
 * called wins.
 */
#include "platform/http_client.h"

#include <QJsonDocument>
#include <QUuid>

namespace lb {
namespace {

/// A name must not be able to end its quotes or its header line.
QByteArray quotedName(const QString& name) {
    // The name a"b becomes a%22b.
    return '"' + name.toUtf8().replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A") + '"';
}

} // namespace

void HttpRequest::addQuery(const QString& name, const QString& value) {
    if (url.isEmpty())
        return;
    const QString pair = QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value);
    // The earlier pairs are read back encoded, so an "&" inside a value, held as %26, does not
    // become a separator.
    url.setQuery(url.hasQuery() ? url.query(QUrl::FullyEncoded) + '&' + pair : pair);
}

void HttpRequest::setBearerToken(const QString& token) {
    headers["Authorization"] = "Bearer " + token.toUtf8();
}

void HttpRequest::setJson(const QJsonObject& json) {
    headers["Content-Type"] = "application/json";
    body = QJsonDocument(json).toJson(QJsonDocument::Compact);
}

void HttpRequest::setForm(const QList<FormPart>& parts) {
    // A fresh random boundary is very unlikely to occur inside a part.
    const QByteArray boundary = QUuid::createUuid().toByteArray(QUuid::Id128);
    headers["Content-Type"] = "multipart/form-data; boundary=" + boundary;
    body.clear();
    for (const FormPart& part : parts) {
        body += "--" + boundary + "\r\nContent-Disposition: form-data; name=" + quotedName(part.name);
        if (!part.fileName.isEmpty())
            body += "; filename=" + quotedName(part.fileName) + "\r\nContent-Type: application/octet-stream";
        body += "\r\n\r\n" + part.contents + "\r\n";
    }
    body += "--" + boundary + "--\r\n";
}

QJsonObject HttpResponse::json() const {
    // Text that does not parse, or an array, gives an empty object.
    return QJsonDocument::fromJson(body).object();
}

} // namespace lb
