// SPDX-FileCopyrightText: 2026 the Velto developers
// SPDX-License-Identifier: MIT
// velto-pose's one JSON writer: documents are nlohmann::json values, written out here so that
// every number is the shortest text that reads back to the same value.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// A JSON document with members in insertion order whose floating-point numbers are of type
/// Float, so that a float is written as the shortest text that reads back to that float.
template <class Float>
using JsonDocument = nlohmann::basic_json<nlohmann::ordered_map, std::vector, std::string, bool,
                                          std::int64_t, std::uint64_t, Float>;
/// The poses' documents: single-precision fields, as the solver gives them.
using PoseJson = JsonDocument<float>;
/// The report's documents: double-precision figures.
using ReportJson = JsonDocument<double>;

/// Appends `value` as compact JSON: no spaces, members in order, strings escaped by
/// nlohmann::json, whole numbers in decimal, floating-point numbers by std::to_chars in their
/// shortest round-trip form ("10", "-0.5", "1e-05"), and NaN or infinity as null, which JSON
/// has no spelling for.
///
/// nlohmann::json's own dump() is not used for numbers: it writes 10 as "10.0" and -0 as
/// "-0.0", chooses between fixed and exponent notation by other rules, and its Grisu2
/// conversion is not always the shortest, so the output would no longer be the CSV's text.
template <class Json>
void appendJson(std::string& out, const Json& value);

/// Appends a top-level object a line per group of members, ending in a newline: a member whose
/// value is an object stands on a line of its own, and runs of other members share one.
/// {"a":1,"b":{"c":2}} becomes "{\n\"a\":1,\n\"b\":{\"c\":2}\n}\n".
template <class Json>
void appendJsonLines(std::string& out, const Json& object);
