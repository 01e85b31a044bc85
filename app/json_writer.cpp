/*
 * Appends JSON text to one string and lets a single flag decide where commas go. Values and keys
 * pass through BeforeValue, opening a container or writing a key clears the flag, and closing a
 * container sets it. The caller has to pair each Begin with its End and write a key before each
 * value in an object.
 */
#include "app/json_writer.h"

#include <cmath>
#include <cstdio>

namespace pzm {

std::string JsonWriter::Quote(std::string_view text) {
    std::string out = "\"";
    // Read as unsigned, so UTF-8 bytes from 0x80 up do not turn negative and fall under the
    // control character test.
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buffer[8];
                    std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
                    out += buffer;
                } else {
                    out += static_cast<char>(c);  // UTF-8 passes through
                }
        }
    }
    return out + "\"";
}

// For [1,2], BeginArray clears the flag, 1 goes out bare and sets it, and 2 then gets its comma.
void JsonWriter::BeforeValue() {
    if (needComma_) out_ += ',';
    needComma_ = true;
}

JsonWriter& JsonWriter::BeginObject() {
    BeforeValue();
    out_ += '{';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::EndObject() {
    out_ += '}';
    // Set even after an empty object, because the object itself was a value and its next sibling
    // needs a comma.
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::BeginArray() {
    BeforeValue();
    out_ += '[';
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::EndArray() {
    out_ += ']';
    needComma_ = true;
    return *this;
}
JsonWriter& JsonWriter::Key(std::string_view key) {
    BeforeValue();
    out_ += Quote(key);
    out_ += ':';
    // The comma for the pair was written before the key; clearing the flag keeps one from
    // following the colon.
    needComma_ = false;
    return *this;
}
JsonWriter& JsonWriter::String(std::string_view text) {
    BeforeValue();
    out_ += Quote(text);
    return *this;
}
JsonWriter& JsonWriter::Int(long long value) {
    BeforeValue();
    out_ += std::to_string(value);
    return *this;
}
JsonWriter& JsonWriter::Number(double value) {
    BeforeValue();
    // JSON has no notation for NaN or infinity.
    if (!std::isfinite(value)) {
        out_ += "null";
        return *this;
    }
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.4f", value);
    // Trim trailing zeros: 1.5000 -> 1.5, 2.0000 -> 2
    std::string text = buffer;
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') text.pop_back();
        if (text.back() == '.') text.pop_back();
    }
    // A tiny negative such as -0.00001 prints as -0.0000 and is trimmed to "-0".
    if (text == "-0") text = "0";
    out_ += text;
    return *this;
}
JsonWriter& JsonWriter::Bool(bool value) {
    BeforeValue();
    out_ += value ? "true" : "false";
    return *this;
}
// The text goes in verbatim, so it must already be one complete JSON value.
JsonWriter& JsonWriter::Raw(std::string_view json) {
    BeforeValue();
    out_ += json;
    return *this;
}
JsonWriter& JsonWriter::Null() {
    BeforeValue();
    out_ += "null";
    return *this;
}

}  // namespace pzm
