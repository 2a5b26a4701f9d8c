/*
 * Gathers a game's descriptions into a list of language and text pairs, and picks one of them for
 * display. `fromRow` fills the list from a "descriptions" map when the row has one, otherwise from
 * the separate columns. `toJson` writes the list back as a map, the form that `fromRow` tries
 * first. `bestFor` relies on `in` for exact matches and falls through languages until a text is
 * not empty.
 */
#include "models/descriptions.h"

#include "base/error.h"

namespace lb {
namespace {

// Tried in this order. "jp" has no column of its own, so only a "descriptions" map can supply it.
constexpr QStringView kFallbackLanguages[] = {u"en", u"es", u"fr", u"de", u"it", u"pt", u"jp"};

Descriptions fromMap(const QVariant& value) {
    const Row map = value.toMap();
    const auto isText = [](const QVariant& text) {
        return isNull(text) || text.typeId() == QMetaType::QString;
    };
    // `toMap` gives an empty map for a value of another kind, which would pass the text check, so
    // the kind is tested too.
    if (!isMap(value) || !std::ranges::all_of(map, isText))
        throw Error("\"descriptions\" is not a map of texts");

    Descriptions descriptions;
    for (const auto& [language, text] : map.asKeyValueRange())
        descriptions.entries.append({language, textOf(text)});
    return descriptions;
}

} // namespace

Descriptions Descriptions::fromRow(const Row& row) {
    // Made once: this runs for every game of the library.
    static const std::pair<QString, QString> kColumns[] = {
        {"en", "description_en"}, {"es", "description_es"}, {"fr", "description_fr"},
        {"de", "description_de"}, {"it", "description_it"}, {"pt", "description_pt"},
    };

    // A map that is not null wins outright, even an empty one: the columns are then not read.
    if (const QVariant map = row[QStringLiteral("descriptions")]; !isNull(map))
        return fromMap(map);

    Descriptions descriptions;
    for (const auto& [language, column] : kColumns) {
        if (const QVariant text = row[column]; !isNull(text))
            descriptions.entries.append({language, textOf(text)});
    }
    const auto& [english, englishColumn] = kColumns[0];
    // The plain "description" counts as English only where "description_en" is null, so "en" is
    // never entered twice. It lands after the other languages.
    if (const QString text = textOf(row[QStringLiteral("description")]);
        !text.isEmpty() && isNull(row[englishColumn]))
        descriptions.entries.append({english, text});
    return descriptions;
}

QVariant Descriptions::toJson() const {
    Row map;
    for (const Entry& entry : entries)
        map.insert(entry.language, entry.text);
    return map.isEmpty() ? QVariant() : map;
}

QString Descriptions::in(QStringView language) const {
    const auto entry =
        std::ranges::find_if(entries, [&](const Entry& each) { return each.language == language; });
    return entry == entries.end() ? QString() : entry->text;
}

QString Descriptions::bestFor(QStringView language) const {
    // A language whose text is empty counts as missing: with "de" empty and "es" filled, asking
    // for "de" gives the Spanish text.
    if (const QString text = in(language); !language.isEmpty() && !text.isEmpty())
        return text;
    for (const QStringView fallback : kFallbackLanguages) {
        if (const QString text = in(fallback); !text.isEmpty())
            return text;
    }
    // Reached when only languages outside the fallback list have a text, such as "ko" alone. The
    // first one read wins.
    const auto any = std::ranges::find_if(entries, [](const Entry& each) { return !each.text.isEmpty(); });
    return any == entries.end() ? QString() : any->text;
}

} // namespace lb
