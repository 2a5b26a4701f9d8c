#pragma once

#include "models/row.h"

namespace lb {

/// A game's descriptions by language, in the order they were read.
struct Descriptions {
    struct Entry {
        QString language;
        QString text;

        bool operator==(const Entry&) const = default;
    };

    QList<Entry> entries;

    /// Reads a game row's "descriptions" map, else its "description_xx" and "description" columns.
    /// Throws `Error` when "descriptions" is not a map of texts.
    [[nodiscard]] static Descriptions fromRow(const Row& row);

    /// A map from language to text; null when there are none.
    [[nodiscard]] QVariant toJson() const;

    /// The text in exactly this language, or empty.
    [[nodiscard]] QString in(QStringView language) const;

    /// The text in this language, else in English, else in whichever language has one.
    [[nodiscard]] QString bestFor(QStringView language) const;

    bool operator==(const Descriptions&) const = default;
};

} // namespace lb
