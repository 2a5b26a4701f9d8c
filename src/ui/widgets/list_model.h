#pragma once

#include <QAbstractListModel>
#include <QMetaProperty>

namespace lb {

/// A short list of records for a view. `Item` is a `Q_GADGET`; each of its properties is a role.
/// Lists that grow with the library have models of their own, which work out a row when it is shown.
template <class Item>
class ListModel : public QAbstractListModel {
public:
    [[nodiscard]] const QList<Item>& items() const { return rows; }

    /// With an unchanged count the delegates stay, and only their values change.
    void setItems(QList<Item> items) {
        if (items.size() == rows.size()) {
            rows = std::move(items);
            if (!rows.isEmpty())
                emit dataChanged(index(0), index(rowCount() - 1));
            return;
        }
        beginResetModel();
        rows = std::move(items);
        endResetModel();
    }

    [[nodiscard]] int rowCount(const QModelIndex& = {}) const override {
        return static_cast<int>(rows.size());
    }

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override {
        return Item::staticMetaObject.property(role - Qt::UserRole).readOnGadget(&rows.at(index.row()));
    }

    [[nodiscard]] QHash<int, QByteArray> roleNames() const override {
        QHash<int, QByteArray> names;
        for (int i = 0; i < Item::staticMetaObject.propertyCount(); ++i)
            names.insert(Qt::UserRole + i, Item::staticMetaObject.property(i).name());
        return names;
    }

private:
    QList<Item> rows;
};

} // namespace lb
