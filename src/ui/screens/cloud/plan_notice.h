#pragma once

#include "ui/widgets/screen.h"

#include <QColor>

namespace lb {

/// Thanks the user for a larger plan, or regrets a smaller one.
class PlanNotice : public lb::Screen {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(bool welcome READ isWelcome CONSTANT)
    /// Both in lower case.
    Q_PROPERTY(QString oldPlan READ oldKey CONSTANT)
    Q_PROPERTY(QString newPlan MEMBER newPlan CONSTANT)

public:
    static void showWelcome(const QString& plan);
    static void showFarewell(const QString& oldPlan, const QString& newPlan);

    [[nodiscard]] bool isWelcome() const { return !oldPlan; }
    [[nodiscard]] QString oldKey() const { return oldPlan.value_or(QString()); }

    /// Styled text with the plans' names in these colours. All that it is made of is escaped.
    Q_INVOKABLE QString message(const QColor& oldColor, const QColor& newColor) const;

private:
    PlanNotice(std::optional<QString> oldPlan, QString newPlan);

    void onShow() override;

    std::optional<QString> oldPlan;
    QString newPlan;
};

} // namespace lb
