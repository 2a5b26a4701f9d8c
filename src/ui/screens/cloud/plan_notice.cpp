/*
 * Shows a dialog about a changed plan, in one of two forms. The static methods create and push it,
 * with the plan names put into lower case. Whether there is an old plan decides between welcome
 * and farewell, and message() builds the matching text for the view.
 */
#include "ui/screens/cloud/plan_notice.h"

#include "i18n/translation.h"
#include "ui/widgets/navigator.h"

namespace lb {
namespace {

QString words(const QString& key) {
    return translate(key).toHtmlEscaped();
}

QString planName(const QString& plan, const QColor& color) {
    // Escaping comes after toUpper(), which would otherwise turn "&amp;" into "&AMP;". Both values
    // go into a single arg() call, so a "%1" inside a name is not replaced.
    return QString("<b><font color='%1'>%2</font></b>").arg(color.name(), plan.toUpper().toHtmlEscaped());
}

} // namespace

PlanNotice::PlanNotice(std::optional<QString> oldPlan, QString newPlan)
    : Screen("PlanNoticeView"), oldPlan(std::move(oldPlan)), newPlan(std::move(newPlan)) {}

void PlanNotice::showWelcome(const QString& plan) {
    Navigator::instance().push(new PlanNotice(std::nullopt, plan.toLower()), Navigator::Presentation::Dialog);
}

void PlanNotice::showFarewell(const QString& oldPlan, const QString& newPlan) {
    Navigator::instance().push(new PlanNotice(oldPlan.toLower(), newPlan.toLower()),
                               Navigator::Presentation::Dialog);
}

void PlanNotice::onShow() {
    const auto onKey = [this](int key) {
        if (key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Space)
            close();
        // Other keys are reported as handled too, though they do not close the notice.
        return true;
    };
    // Nothing below hears the pad meanwhile, so the pad must be able to close it too.
    takeInput("plan_notice",
              {.onSelect = [this] { close(); }, .onBack = [this] { close(); }, .onKey = onKey});
}

QString PlanNotice::message(const QColor& oldColor, const QColor& newColor) const {
    if (isWelcome())
        return words("plan_welcome_message_pre") + planName(newPlan, newColor) +
               words("plan_welcome_message_post");
    // The old plan is certain to be set here, since a welcome has already returned.
    return words("plan_farewell_message_pre") + planName(*oldPlan, oldColor) +
           words("plan_farewell_message_mid") + planName(newPlan, newColor) +
           words("plan_farewell_message_post");
}

} // namespace lb
