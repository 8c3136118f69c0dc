// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
#include "tools/json_writer.h"

#include <charconv>
#include <cmath>

namespace {

// Turns a JSON document into text by recursion: appendJson switches on a value's type, writes
// scalars and punctuation, and passes each object member to appendMember, which writes the key and
// calls appendJson again for the value. Numbers bypass the library's own dump and go through
// std::to_chars; only strings with characters outside a plain set are handed to it. Everything is
// appended, so text already in the caller's string stays.
template <class Number>
void appendNumber(std::string& out, Number value) {
    char buffer[32];
    // The end pointer is used without an error check because 32 characters always suffice: a
    // 64-bit integer needs at most 20, and a double in shortest form at most 24, as in
    // -1.7976931348623157e+308.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// Keys made of letters and digits need no escaping: the common case, written without a detour.
void appendString(std::string& out, const std::string& text) {
    const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_' || c == '-' || c == ' ';
    });
    if (plain) {
        out += '"';
        out += text;
        out += '"';
        return;
    }
    // The replace handler turns invalid UTF-8 into U+FFFD, where the default handler would throw.
    out += nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

template <class Json>
void appendMember(std::string& out, const std::string& key, const Json& value) {
    appendString(out, key);
    out += ':';
    appendJson(out, value);
}

}  // namespace

template <class Json>
void appendJson(std::string& out, const Json& value) {
    using Type = nlohmann::json::value_t;
    switch (value.type()) {
        case Type::object: {
            out += '{';
            bool first = true;
            for (const auto& [key, member] : value.items()) {
                out += first ? "" : ",";
                first = false;
                appendMember(out, key, member);
            }
            out += '}';
            return;
        }
        case Type::array: {
            out += '[';
            bool first = true;
            for (const Json& item : value) {
                out += first ? "" : ",";
                first = false;
                appendJson(out, item);
            }
            out += ']';
            return;
        }
        case Type::string:
            appendString(out, value.template get_ref<const typename Json::string_t&>());
            return;
        case Type::boolean:
            out += value.template get<bool>() ? "true" : "false";
            return;
        case Type::number_integer:
            appendNumber(out, value.template get<typename Json::number_integer_t>());
            return;
        case Type::number_unsigned:
            appendNumber(out, value.template get<typename Json::number_unsigned_t>());
            return;
        case Type::number_float: {
            // Keeps the document's own number type, since to_chars picks the digits by it: the
            // float 0.1 gives 0.1, but widened to double it would give 0.10000000149011612.
            const auto number = value.template get<typename Json::number_float_t>();
            if (std::isfinite(number)) {
                appendNumber(out, number);
            } else {
                out += "null";
            }
            return;
        }
        case Type::null:
        case Type::binary:
        case Type::discarded:
            break;
    }
    out += "null";
}

template <class Json>
void appendJsonLines(std::string& out, const Json& object) {
    out += "{\n";
    bool first = true;
    bool previousOnItsOwn = false;
    for (const auto& [key, member] : object.items()) {
        const bool onItsOwn = member.is_object();
        if (!first) {
            // An object needs a break on both sides: in a, b, c with only b an object, the comma
            // before b breaks because b is one, and the comma before c because the member before
            // it was.
            out += onItsOwn || previousOnItsOwn ? ",\n" : ",";
        }
        first = false;
        previousOnItsOwn = onItsOwn;
        appendMember(out, key, member);
    }
    out += "\n}\n";
}

// The template bodies are visible only here, so a document type without an instantiation below
// would compile in a caller but fail to link.
template void appendJson(std::string&, const PoseJson&);
template void appendJson(std::string&, const ReportJson&);
template void appendJsonLines(std::string&, const ReportJson&);
