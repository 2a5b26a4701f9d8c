#pragma once

#include "ui/screens/settings/settings_page.h"
#include "ui/widgets/list_model.h"

namespace lb {

/// One of the looks that a grid page offers.
struct SettingsCard {
    Q_GADGET
    Q_PROPERTY(QString label MEMBER label)
    Q_PROPERTY(QString preview MEMBER preview)
    Q_PROPERTY(bool isSelected MEMBER isSelected)
    Q_PROPERTY(bool ai MEMBER ai)

public:
    /// What is stored when it is chosen.
    QString id;
    QString label;
    /// A palette's id, or a picture's address.
    QString preview;
    /// Whether it is the one in force.
    bool isSelected = false;
    bool ai = false;
};

/// A settings page made of cards. Moves wrap round, except to the left, where the menu is.
class SettingsGridPage : public lb::SettingsPage {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("")
    Q_PROPERTY(QAbstractItemModel* cards READ cardModel CONSTANT)

public:
    using SettingsPage::SettingsPage;

    [[nodiscard]] QAbstractItemModel* cardModel() { return &cards; }
    [[nodiscard]] int itemCount() const override { return cards.rowCount(); }

    void navigateUp() override;
    void navigateDown() override;
    void navigateLeft() override;
    void navigateRight() override;

protected:
    /// Brings the highlight to a card that the pointer chose, if the page shows one.
    void followChoice(int index);

    ListModel<SettingsCard> cards;
};

} // namespace lb
