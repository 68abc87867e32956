// The edit fields of a preference page as a table: each entry names its
// label, its kind, its range (when it has one) and the value it shows and
// reads back. Showing turns the values into texts; reading takes the texts
// back in table order through the framework's exchange, so the first field
// that fails stops the read with its prompt and the fields before it keep
// their new values. Fields marked shown-only are never read back.
#pragma once

#include <string>
#include <vector>

struct NumberField {
    enum class Kind { Float, Double, Int };

    const char* label;
    Kind kind;
    float* floatValue = nullptr;
    double* doubleValue = nullptr;
    int* intValue = nullptr;
    bool ranged = false;
    double low = 0.0;
    double high = 0.0;
    bool shownOnly = false;

    static NumberField Float(const char* label, float& value) { return {label, Kind::Float, &value}; }
    static NumberField Float(const char* label, float& value, double low, double high) {
        return {label, Kind::Float, &value, nullptr, nullptr, true, low, high};
    }
    static NumberField Shown(const char* label, float& value) {
        return {label, Kind::Float, &value, nullptr, nullptr, false, 0.0, 0.0, true};
    }
    static NumberField Double(const char* label, double& value, double low, double high) {
        return {label, Kind::Double, nullptr, &value, nullptr, true, low, high};
    }
    static NumberField Int(const char* label, int& value, int low, int high) {
        return {label, Kind::Int, nullptr, nullptr, &value, true, double(low), double(high)};
    }
};

using NumberFields = std::vector<NumberField>;

// The texts the fields show: floats with six significant digits, doubles
// with fifteen, whole numbers as they are.
std::vector<std::string> ShowFields(const NumberFields& fields);
// Reads the texts (one per field, in table order) into the values; false,
// after the prompt of the first field that fails, when one does. Missing
// texts read as empty, which is no number.
bool ReadFields(const NumberFields& fields, const std::vector<std::string>& texts);
// The position of the field with the label, or -1.
int FindField(const NumberFields& fields, const std::string& label);
