/*
 * Moves numbers between variables and edit texts, driven by a table whose entries point at those
 * variables. ShowFields and ReadFields walk the table in the same order and pair text i with field
 * i, so the table must keep its order between the two calls, and the variables must outlive it.
 */
#include "dialogs/PreferenceFields.h"

#include "dialogs/FieldExchange.h"

std::vector<std::string> ShowFields(const NumberFields& fields) {
    std::vector<std::string> texts;
    texts.reserve(fields.size());
    for (const NumberField& field : fields) {
        // The kind decides which pointer is followed; entries made by the NumberField helpers
        // leave the other two null.
        switch (field.kind) {
            case NumberField::Kind::Float: texts.push_back(FieldExchange::FloatText(*field.floatValue)); break;
            case NumberField::Kind::Double: texts.push_back(FieldExchange::DoubleText(*field.doubleValue)); break;
            case NumberField::Kind::Int: texts.push_back(FieldExchange::IntText(*field.intValue)); break;
        }
    }
    return texts;
}

bool ReadFields(const NumberFields& fields, const std::vector<std::string>& texts) {
    FieldExchange exchange;
    for (std::size_t i = 0; i < fields.size() && exchange.Ok(); ++i) {
        const NumberField& field = fields[i];
        // A shown-only field is skipped but still uses up its position in texts, so the fields
        // after it stay paired with their own text.
        if (field.shownOnly) continue;
        const std::string text = i < texts.size() ? texts[i] : std::string();
        switch (field.kind) {
            case NumberField::Kind::Float:
                if (field.ranged)
                    exchange.ReadFloat(text, *field.floatValue, float(field.low), float(field.high));
                else
                    exchange.ReadFloat(text, *field.floatValue);
                break;
            case NumberField::Kind::Double:
                if (field.ranged)
                    exchange.ReadDouble(text, *field.doubleValue, field.low, field.high);
                else
                    exchange.ReadDouble(text, *field.doubleValue);
                break;
            case NumberField::Kind::Int:
                if (field.ranged)
                    exchange.ReadInt(text, *field.intValue, int(field.low), int(field.high));
                else
                    exchange.ReadInt(text, *field.intValue);
                break;
        }
    }
    return exchange.Ok();
}

int FindField(const NumberFields& fields, const std::string& label) {
    // The comparison is by content and case matters; when two fields share a label, the first one
    // wins.
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (label == fields[i].label) return int(i);
    return -1;
}
