/*
 * Plays the cloud service in memory: HTTP routes read and change the accounts, and web sockets
 * carry events about them. Signed routes and sockets both find their account by the bearer token,
 * which derives from the account's id. Uploads and their advance check share one set of rules for
 * conflicts and quota. Tests can change the same accounts directly, as another machine or a
 * payment would, and the next request sees the result. Open sockets hold pointers to accounts, so
 * accounts have to stay where they are in memory.
 */
#include "support/cloud_server.h"

#include "platform/build_settings.h"

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QWebSocket>

namespace lb::test {
namespace {

using Account = CloudServer::Account;

Reply refusal(int status, const QString& error) {
    return Reply::json({{"error", error}}, status);
}

QString field(const RecordedRequest& request, const char* name) {
    return request.json().value(name).toString();
}

QString md5(const QByteArray& contents) {
    return QCryptographicHash::hash(contents, QCryptographicHash::Md5).toHex();
}

QJsonObject toJson(const Account& account) {
    QJsonObject json{{"id", account.id},
                     {"username", account.username},
                     {"email", account.email},
                     {"plan", account.plan},
                     {"email_verified", account.verified},
                     {"storage_quota_bytes", account.quotaBytes},
                     {"storage_used_bytes", account.usedBytes()}};
    // Without a subscription both fields are left out, not sent as empty text.
    if (!account.subscriptionStatus.isEmpty()) {
        json["stripe_subscription_status"] = account.subscriptionStatus;
        // The extra hour keeps the whole days left at 20 while a test runs.
        json["subscription_end_date"] =
            QDateTime::currentDateTimeUtc().addDays(20).addSecs(3600).toString(Qt::ISODate);
    }
    return json;
}

QJsonObject toJson(const CloudServer::File& file) {
    // The name is the last part of the path: "saves/one.srm" gives "one.srm". The hash is worked
    // out from the contents on each call, so it follows any change a test makes to them.
    return {{"id", file.id},
            {"file_name", file.path.section('/', -1)},
            {"file_path", file.path},
            {"file_size", file.contents.size()},
            {"file_hash", md5(file.contents)},
            {"game_name", file.gameName},
            {"created_at", file.createdAt.toString(Qt::ISODate)},
            {"file_modified_at_timestamp", file.modifiedAt}};
}

QString frame(const QString& type, const QJsonObject& data) {
    return QJsonDocument(QJsonObject{{"type", type}, {"data", data}}).toJson();
}

/// Why the upload cannot be taken, if it cannot.
std::optional<Reply> objection(Account& owner, const QString& path, qint64 size, const QString& baseHash) {
    const CloudServer::File* held = owner.file(path);
    // The client must name the version it last saw. For a path that holds no file yet, the base
    // hash is not looked at.
    if (held && md5(held->contents) != baseHash)
        return refusal(409, "The file has changed");
    // A replaced file gives its space back first. With 9 MiB used, 4 of them by the old version,
    // and a quota of 10, a new version of 6 MiB is refused (9 - 4 + 6 = 11), while one of 5 MiB
    // just fits.
    if (owner.usedBytes() - (held ? held->contents.size() : 0) + size > owner.quotaBytes)
        return refusal(413, "Storage quota exceeded");
    return std::nullopt;
}

} // namespace

CloudServer::File* Account::file(const QString& path) {
    // The pointer leads into the list itself, so it holds only until files are added or removed.
    const auto found = std::ranges::find(files, path, &File::path);
    return found == files.end() ? nullptr : &*found;
}

qint64 Account::usedBytes() const {
    qint64 sum = 0;
    for (const File& stored : files)
        sum += stored.contents.size();
    return sum;
}

CloudServer::CloudServer() {
    for (const char* key : {"cloud_auth_url", "cloud_billing_url", "cloud_sync_url"})
        BuildSettings::set(key, address());
    BuildSettings::set("cloud_notifications_url", webSocketAddress());

    for (const QString name : {"Free", "Micro", "Mini", "Mega", "Ultra"}) {
        // Taken before the plan is added, so the levels run from 0 for free to 4 for ultra.
        const int level = static_cast<int>(plans.size());
        // Each level has four times the storage of the one before: 32 MiB shifted by 0 bits for
        // free, by 2 for micro (128 MiB) and by 8 for ultra (8 GiB). Ultra costs 4 * 1.5 = 6 a
        // month or 60 a year.
        plans.append(QJsonObject{{"name", name.toLower()},
                                 {"display_name", name},
                                 {"storage_quota_bytes", (qint64{32} << 20) << (2 * level)},
                                 {"price_monthly", level * 1.5},
                                 {"price_yearly", level * 15}});
    }

    // Requests for a web socket arrive on the server's own port and are handed on to the socket
    // server.
    upgradeTo(socketServer);
    connect(&socketServer, &QWebSocketServer::newConnection, this, &CloudServer::acceptSocket);
    serveNormally();
}

CloudServer::~CloudServer() {
    // Cuts the sockets off from this object first, so that closing them during destruction calls
    // none of its handlers.
    dropSockets();
}

void CloudServer::serveNormally() {
    serveAccounts();
    serveBilling();
    serveFiles();
}

Account& CloudServer::addAccount(const QString& email, const QString& password, const QString& plan) {
    // A std::list never moves its elements, so this reference and the pointers kept for sockets
    // stay valid as accounts are added. Accounts, files and events draw on one counter, so a first
    // account "user-1" may be followed by "file-2".
    return accounts.emplace_back(Account{.id = "user-" + QString::number(++lastId),
                                         .username = email.section('@', 0, 0),
                                         .email = email,
                                         .password = password,
                                         .plan = plan,
                                         .subscriptionStatus = plan == "free" ? "" : "active"});
}

Account* CloudServer::findAccount(const std::function<bool(const Account&)>& matches) {
    const auto found = std::ranges::find_if(accounts, matches);
    return found == accounts.end() ? nullptr : &*found;
}

Account* CloudServer::account(const QString& email) {
    return findAccount([&](const Account& one) { return one.email == email; });
}

Account* CloudServer::bearerOf(const QByteArray& authorization) {
    // The whole header is compared, so the first account needs exactly "Bearer
    // secret-token-user-1". A missing header is empty and matches nobody.
    return findAccount([&](const Account& one) { return "Bearer " + one.token().toUtf8() == authorization; });
}

CloudServer::File& CloudServer::putFile(Account& owner, const QString& path, const QByteArray& contents,
                                        const QString& gameName, qint64 modifiedAt) {
    File& file = owner.file(path) ? *owner.file(path) : owner.files.emplace_back();
    // A file already at this path is overwritten in place but gets a new id and creation time, so
    // a client that still holds the old id no longer finds it.
    return file = {"file-" + QString::number(++lastId), path, gameName, contents, modifiedAt};
}

void CloudServer::changePlan(Account& owner, const QString& plan) {
    // The account is brought up to date before the event goes out, so a client that asks again on
    // hearing of it gets the new plan.
    const QString oldPlan = std::exchange(owner.plan, plan);
    owner.subscriptionStatus = plan == "free" ? "" : "active";
    notify(owner, "plan.changed", {{"old_plan", oldPlan}, {"new_plan", plan}});
}

void CloudServer::notify(Account& owner, const QString& eventType, const QJsonObject& data) {
    const QJsonObject event{
        {"id", "event-" + QString::number(++lastId)}, {"event_type", eventType}, {"data", data}};
    // One account may have several sockets open, and each of them gets the event. Only when there
    // are none is it kept for later.
    const QList<QWebSocket*> listening = sockets.keys(&owner);
    for (QWebSocket* socket : listening)
        socket->sendTextMessage(frame("notification", event));
    if (listening.isEmpty())
        owner.missedNotifications.append(event);
}

void CloudServer::sendFrame(const QByteArray& text) {
    // Goes to the sockets of all accounts and sends the text as it stands, without the usual type
    // and data around it, so a test can also send a malformed frame.
    for (QWebSocket* socket : sockets.keys())
        socket->sendTextMessage(text);
}

void CloudServer::dropSockets() {
    // The map is emptied before the loop, which then works on a copy of the keys. As the handlers
    // are disconnected first, sockets dropped here leave no entry in `closeCodes`. Aborting skips
    // the closing handshake, so to the client it looks like a lost connection.
    for (QWebSocket* socket : std::exchange(sockets, {}).keys()) {
        socket->disconnect(this);
        socket->abort();
    }
}

void CloudServer::acceptSocket() {
    QWebSocket* socket = socketServer.nextPendingConnection();
    socket->setParent(&socketServer);
    // The token is checked only after the socket has opened, so a client with a wrong one sees a
    // connection that closes at once, not a failed request. Such a socket never enters the map and
    // gets no events.
    Account* owner = bearerOf(socket->request().rawHeader("Authorization"));
    if (!owner) {
        socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
        return;
    }
    sockets.insert(socket, owner);
    connect(socket, &QWebSocket::textMessageReceived, this, [this, socket, owner](const QString& text) {
        // Text that is not a JSON object is recorded too, as an empty type.
        receivedFrames.append(QJsonDocument::fromJson(text.toUtf8())["type"].toString());
        if (receivedFrames.last() == "get_missed_notifications") {
            // Taking the list empties it, so each missed event is delivered once; asking again
            // gives an empty array.
            const QJsonArray missed = std::exchange(owner->missedNotifications, {});
            socket->sendTextMessage(frame("missed_notifications", {{"notifications", missed}}));
        }
    });
    connect(socket, &QWebSocket::disconnected, this, [this, socket] {
        closeCodes.append(socket->closeCode());
        sockets.remove(socket);
    });
}

void CloudServer::onSigned(const QString& route, const SignedHandler& handler) {
    // The handler is copied into the route, which outlives this call. The account is looked up
    // anew for each request, so the handler can rely on getting one that exists.
    on(route, [this, handler](const RecordedRequest& request) {
        Account* owner = bearerOf(request.headers.value("authorization"));
        return owner ? handler(*owner, request) : refusal(401, "Invalid token");
    });
}

void CloudServer::serveAccounts() {
    on("POST /register", [this](const RecordedRequest& request) {
        if (account(field(request, "email")))
            return refusal(409, "Email already registered");
        // `addAccount` makes a verified account named after its address, so the chosen name and
        // the unverified state are set afterwards.
        Account& added = addAccount(field(request, "email"), field(request, "password"));
        added.username = field(request, "username");
        added.verified = false;
        return Reply::json({}, 201);
    });
    on("POST /login", [this](const RecordedRequest& request) {
        const Account* known = account(field(request, "email"));
        // An unknown address and a wrong password get the same answer. The verified state is
        // looked at only after the password was right.
        if (!known || known->password != field(request, "password"))
            return refusal(401, "Invalid credentials");
        if (!known->verified && refusesUnverified)
            return refusal(403, "Email not verified");
        return Reply::json({{"token", known->token()}, {"user", toJson(*known)}});
    });
    on("POST /check-email-status", [this](const RecordedRequest& request) {
        const Account* known = account(field(request, "email"));
        return known ? Reply::json({{"email_verified", known->verified}, {"username", known->username}})
                     : refusal(404, "User not found");
    });
    // Nothing is sent for either route. A test takes the token from the account instead,
    // "verify-user-1" or "reset-user-1" for the first one.
    for (const char* route : {"POST /resend-verification", "POST /forgot-password"}) {
        on(route, [this](const RecordedRequest& request) {
            return account(field(request, "email")) ? Reply::json({}) : refusal(404, "User not found");
        });
    }
    on("POST /verify-email", [this](const RecordedRequest& request) {
        Account* known = findAccount(
            [&](const Account& one) { return one.verificationToken() == field(request, "token"); });
        if (!known)
            return refusal(400, "Invalid verification token");
        known->verified = true;
        return Reply::json({});
    });
    on("POST /reset-password", [this](const RecordedRequest& request) {
        Account* known =
            findAccount([&](const Account& one) { return one.resetToken() == field(request, "token"); });
        if (!known)
            return Reply::json({{"message", "Invalid reset token"}}, 400);
        known->password = field(request, "new_password");
        return Reply::json({});
    });
    onSigned("GET /auth/me",
             [](Account& owner, const RecordedRequest&) { return Reply::json(toJson(owner)); });
}

void CloudServer::serveBilling() {
    onSigned("GET /plans", [this](Account&, const RecordedRequest&) {
        return Reply::json({{"plans", plans}});
    });
    onSigned("POST /create-checkout-session", [this](Account& owner, const RecordedRequest& request) {
        const QString plan = field(request, "plan_name");
        // The id in the body has to agree with the account that the token belongs to.
        if (field(request, "user_id") != owner.id)
            return refusal(403, "Wrong user");
        // A subscriber has a way to pay already.
        if (!owner.subscriptionStatus.isEmpty()) {
            changePlan(owner, plan);
            return Reply::json({{"type", "upgrade"}, {"message", "Plan changed"}});
        }
        // The plan is only noted here. The account stays on its old one until a test calls
        // `changePlan`, which stands for the payment.
        owner.planInCheckout = plan;
        return Reply::json({{"id", "checkout-1"}, {"url", address("/checkout/" + plan)}, {"plan_name", plan}},
                           201);
    });
    onSigned("POST /cancel-subscription", [](Account& owner, const RecordedRequest& request) {
        if (field(request, "user_id") != owner.id || owner.subscriptionStatus.isEmpty())
            return refusal(400, "No active subscription");
        // The status is still not empty, so the account counts as a subscriber: its plan stays,
        // and a later checkout request changes the plan at once without a page.
        owner.subscriptionStatus = "canceling";
        return Reply::json({});
    });
}

void CloudServer::serveFiles() {
    onSigned("GET /api/v1/quota", [](Account& owner, const RecordedRequest&) {
        return Reply::json({{"used_quota", owner.usedBytes()}, {"total_quota", owner.quotaBytes}});
    });
    onSigned("GET /api/v1/files", [](Account& owner, const RecordedRequest& request) {
        QJsonArray listed;
        for (const File& file : std::as_const(owner.files)) {
            // Without a prefix the value is empty, which every path starts with, so all files are
            // listed.
            if (file.path.startsWith(request.query.value("prefix")))
                listed.append(toJson(file));
        }
        return Reply::json({{"files", listed}});
    });
    onSigned("DELETE /api/v1/files", [](Account& owner, const RecordedRequest& request) {
        const auto removed =
            owner.files.removeIf([&](const File& file) { return file.id == request.query["id"]; });
        return removed > 0 ? Reply::json({}) : refusal(404, "File not found");
    });
    onSigned("GET /api/v1/download", [](Account& owner, const RecordedRequest& request) {
        const auto file = std::ranges::find(owner.files, request.query["id"], &File::id);
        return file == owner.files.end() ? refusal(404, "File not found") : Reply{.body = file->contents};
    });
    onSigned("POST /api/v1/files/check", [](Account& owner, const RecordedRequest& request) {
        // The check goes by the size the client announces and stores nothing; a missing size
        // counts as 0.
        const qint64 size = request.json().value("file_size").toInteger();
        return objection(owner, field(request, "file_path"), size, field(request, "base_hash"))
            .value_or(Reply::json({}));
    });
    onSigned("POST /api/v1/upload", [this](Account& owner, const RecordedRequest& request) {
        // The form is parsed once, when the lambda is made, and each call picks a part from it.
        const auto part = [form = request.form()](const char* name) { return form[name].contents; };
        // A damaged upload is refused before conflicts and quota are looked at.
        if (md5(part("file")) != part("file_hash"))
            return refusal(400, "The digest does not match");
        // The rules are applied again to the real contents, because the account may have changed
        // since the client's check, or there may have been none.
        if (const auto refused = objection(owner, part("file_path"), part("file").size(), part("base_hash")))
            return *refused;
        const qint64 modifiedAt = part("file_modified_at_timestamp").toLongLong();
        // The answer describes the stored file with its new id and hash; that hash is the base
        // hash the next upload to this path must send.
        return Reply::json(
            toJson(putFile(owner, part("file_path"), part("file"), part("game_name"), modifiedAt)), 201);
    });
}

} // namespace lb::test
