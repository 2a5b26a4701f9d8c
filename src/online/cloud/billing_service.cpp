/*
 * Asks the billing server for plans, a checkout or a cancellation. All three calls go through
 * send, which adds the stored token and queues a notification on either side of the wait, and then
 * have CloudApi turn the response into a result. The data goes to the caller alone, as the service
 * keeps none of it.
 */
#include "online/cloud/billing_service.h"

#include "base/logger_service.h"

#include <QPointer>

namespace lb {
namespace {

constexpr auto kServer = "cloud_billing_url";

QList<PlanInfo> readPlans(const Row& body) {
    // An answer without "plans" is a success with an empty list.
    return CloudApi::recordsOf<PlanInfo>(body.value("plans"));
}

Checkout readCheckout(const Row& body) {
    return {textOf(body.value("type")) == "upgrade", BillingSession::fromJson(body)};
}

void logFailure(const QString& operation, const CloudResult& result) {
    if (!result.success)
        LoggerService::e(operation + (result.isNetworkError ? " error: " : " failed: ") + result.message);
}

} // namespace

QCoro::Task<CloudAnswer<QList<PlanInfo>>> BillingService::getAvailablePlans() {
    const HttpRequest request = CloudApi::get(kServer, "/plans");
    const HttpResponse response = co_await send(request);
    const auto answer =
        CloudApi::answerOf(response, CloudApi::resultOf(response, "Failed to fetch plans"), readPlans);
    logFailure("Plans fetch", answer);
    co_return answer;
}

QCoro::Task<CloudAnswer<Checkout>> BillingService::createCheckoutSession(QString billingPeriod, QString email,
                                                                         QString planName, QString userId) {
    const QJsonObject body{
        {"user_id", userId}, {"plan_name", planName}, {"billing_period", billingPeriod}, {"email", email}};
    const HttpRequest request = CloudApi::post(kServer, "/create-checkout-session", body);
    const HttpResponse response = co_await send(request);
    const CloudResult result = CloudApi::resultOf(response, "Failed to create checkout session", {200, 201});

    auto answer = CloudApi::answerOf(response, result, readCheckout);
    // A refusal, unlike in the other two calls, is returned without being logged.
    if (answer.isNetworkError)
        logFailure("Checkout creation", answer);
    // A failed answer holds a default Checkout, so this is false for it and the error text
    // survives.
    if (answer.value.upgrade)
        answer.message = response.json().value("message").toString();
    co_return answer;
}

QCoro::Task<CloudResult> BillingService::cancelSubscription(QString userId) {
    const HttpRequest request = CloudApi::post(kServer, "/cancel-subscription", {{"user_id", userId}});
    const HttpResponse response = co_await send(request);
    const CloudResult result = CloudApi::resultOf(response, "Failed to cancel subscription", {200, 201});
    logFailure("Cancellation", result);
    co_return result;
}

QCoro::Task<HttpResponse> BillingService::send(HttpRequest request) {
    const QPointer alive(this);
    notifySoon();
    const HttpResponse response = co_await CloudApi::sendSigned(request);
    // The service may be destroyed during the wait; the response still goes to the caller, which
    // uses no member afterwards.
    if (alive)
        notifySoon();
    co_return response;
}

// Screens ask for the plans while they are still being built.
void BillingService::notifySoon() {
    // Queued, so listeners run from the event loop and not inside the call that asked; Qt drops
    // the event if the service is destroyed first.
    QMetaObject::invokeMethod(this, &ChangeNotifier::changed, Qt::QueuedConnection);
}

} // namespace lb
