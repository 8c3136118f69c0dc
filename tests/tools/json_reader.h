#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A JSON value as read: numbers keep their text, objects keep their key order.
struct JsonValue {
    enum class Kind { null, boolean, number, string, array, object };
    Kind kind = Kind::null;
    std::string text;               ///< A number's literal text or a string's decoded contents.
    bool boolean = false;           ///< A boolean's value.
    std::vector<std::string> keys;  ///< An object's keys, in order.
    std::vector<JsonValue> items;   ///< An array's items, or an object's values beside its keys.
};

/// Reads one JSON text (RFC 8259, surrounding whitespace allowed); nullopt if it is not one.
std::optional<JsonValue> readJson(std::string_view text);
