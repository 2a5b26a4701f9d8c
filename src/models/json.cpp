#include "models/json.h"

#include "base/error.h"
#include "models/row.h"

#include <nlohmann/json.hpp>

namespace lb {
namespace {

/// Copying and converting a value recurse, so a hostile answer could otherwise overflow the stack.
constexpr int kMaxDepth = 128;

bool limitDepth(int depth, Json::parse_event_t, Json&) {
    if (depth > kMaxDepth)
        throw Error("JSON is nested too deeply");
    return true;
}

} // namespace

Json parseJson(const QByteArray& text) {
    try {
        return Json::parse(text.cbegin(), text.cend(), limitDepth);
    } catch (const Json::exception&) {
        // The parser's own message quotes the text, which may hold a token and would reach the log.
        throw Error("Malformed JSON");
    }
}

QVariant toVariant(const Json& json) {
    if (json.is_object()) {
        Row members;
        for (const auto& [key, value] : json.items())
            members.insert(QString::fromStdString(key), toVariant(value));
        return members;
    }
    if (json.is_array()) {
        QVariantList elements;
        for (const Json& element : json)
            elements.append(toVariant(element));
        return elements;
    }
    if (json.is_string())
        return QString::fromStdString(json.get_ref<const std::string&>());
    if (json.is_boolean())
        return json.get<bool>();
    if (json.is_number_float() || (json.is_number_unsigned() && !std::in_range<qint64>(json.get<quint64>())))
        return json.get<double>();
    if (json.is_number())
        return json.get<qint64>();
    return {};
}

QVariant decodeJson(const QByteArray& text) {
    return toVariant(parseJson(text));
}

} // namespace lb
