#pragma once
// A small JSON writer for the script driver's one-line dumps: values are
// appended in order, commas and escapes are taken care of.

#include <string>
#include <string_view>

namespace pzm {

class JsonWriter {
public:
    JsonWriter& BeginObject();
    JsonWriter& EndObject();
    JsonWriter& BeginArray();
    JsonWriter& EndArray();
    JsonWriter& Key(std::string_view key);
    JsonWriter& String(std::string_view text);
    JsonWriter& Int(long long value);
    JsonWriter& Number(double value);
    JsonWriter& Bool(bool value);
    JsonWriter& Null();
    // A value written by another writer.
    JsonWriter& Raw(std::string_view json);

    const std::string& text() const { return out_; }
    static std::string Quote(std::string_view text);

private:
    void BeforeValue();
    std::string out_;
    bool needComma_ = false;
};

}  // namespace pzm
