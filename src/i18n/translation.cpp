#include "i18n/translation.h"

#include "i18n/localization_service.h"

#include <map>

namespace lb {

QString translate(const QString& key, Placeholders placeholders) {
    QString text = LocalizationService::instance().lookUp(key);

    // Found first and filled from the back, so that a value which looks like a placeholder stays as it is.
    std::map<qsizetype, std::pair<qsizetype, QString>, std::greater<>> places;
    for (const auto& [name, value] : placeholders) {
        const QString marker = '{' + QString(name) + '}';
        if (const qsizetype position = text.indexOf(marker); position >= 0)
            places[position] = {marker.size(), value};
    }
    for (const auto& [position, filling] : places)
        text.replace(position, filling.first, filling.second);
    return text;
}

} // namespace lb
