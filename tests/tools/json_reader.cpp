/*
 * Parses a JSON text by recursive descent into a tree of JsonValue, and gives nullopt when the
 * text is malformed. A Reader serves one pass: its methods share the cursor pos_, which only moves
 * forward. The next character decides which method reads a value, and objects and arrays come back
 * to value for their members. A false result ends the whole parse, so neither the cursor nor a
 * half-filled output is restored.
 */
#include "tests/tools/json_reader.h"

namespace {

class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}

    std::optional<JsonValue> document() {
        JsonValue root;
        if (!value(root, 0)) {
            return std::nullopt;
        }
        skipSpace();
        // Only white space may follow the root, so "1 2" is refused although its first value is
        // good.
        return pos_ == text_.size() ? std::optional(std::move(root)) : std::nullopt;
    }

private:
    // Bounds the recursion, so deep nesting fails instead of exhausting the stack. The root has
    // depth 0: 65 nested arrays pass and 66 fail.
    static constexpr int kMaxDepth = 64;

    bool value(JsonValue& out, int depth) {
        skipSpace();
        if (pos_ == text_.size() || depth > kMaxDepth) {
            return false;
        }
        switch (text_[pos_]) {
            case '{':
                return object(out, depth);
            case '[':
                return array(out, depth);
            case '"':
                out.kind = JsonValue::Kind::string;
                return string(out.text);
            case 't':
                out.kind = JsonValue::Kind::boolean;
                out.boolean = true;
                return literal("true");
            case 'f':
                out.kind = JsonValue::Kind::boolean;
                return literal("false");
            case 'n':
                out.kind = JsonValue::Kind::null;
                return literal("null");
            // Whatever starts no other kind lands here; number refuses it unless a digit or a
            // minus sign with digits follows.
            default:
                out.kind = JsonValue::Kind::number;
                return number(out.text);
        }
    }

    bool object(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::object;
        ++pos_;
        skipSpace();
        // The empty object is settled first because the loop demands a member each time round,
        // which also refuses a trailing comma as in {"a":1,}.
        if (take('}')) {
            return true;
        }
        do {
            skipSpace();
            std::string key;
            if (!string(key)) {
                return false;
            }
            skipSpace();
            if (!take(':')) {
                return false;
            }
            // Key and item are appended in step, so keys[i] names items[i]. A repeated key is kept
            // as a further pair.
            out.keys.push_back(std::move(key));
            if (!value(out.items.emplace_back(), depth + 1)) {
                return false;
            }
            skipSpace();
        } while (take(','));
        return take('}');
    }

    bool array(JsonValue& out, int depth) {
        out.kind = JsonValue::Kind::array;
        ++pos_;
        skipSpace();
        if (take(']')) {
            return true;
        }
        do {
            // The new item is filled in place. After a trailing comma, as in [1,], value meets the
            // bracket and fails.
            if (!value(out.items.emplace_back(), depth + 1)) {
                return false;
            }
            skipSpace();
        } while (take(','));
        return take(']');
    }

    // Escapes are checked for form; \u escapes are kept as written, which is enough here.
    bool string(std::string& out) {
        if (!take('"')) {
            return false;
        }
        while (pos_ < text_.size()) {
            const char c = text_[pos_++];
            if (c == '"') {
                return true;
            }
            // Raw control characters are refused. The cast matters where char is signed: bytes of
            // 0x80 and above would otherwise be negative and be refused too.
            if (static_cast<unsigned char>(c) < 0x20) {
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ == text_.size()) {
                return false;
            }
            const char e = text_[pos_++];
            const std::string_view simple = "\"\\/bfnrt";
            if (simple.find(e) != std::string_view::npos) {
                // The cursor is already past the u, so four more characters must remain and all be
                // hex digits.
                out += e;
            } else if (e == 'u' && pos_ + 4 <= text_.size() &&
                       text_.substr(pos_, 4).find_first_not_of("0123456789abcdefABCDEF") ==
                           std::string_view::npos) {
                out += "\\u";
                out += text_.substr(pos_, 4);
                pos_ += 4;
            } else {
                return false;
            }
        }
        return false;
    }

    // -? (0 | [1-9][0-9]*) (. [0-9]+)? ([eE] [+-]? [0-9]+)?
    bool number(std::string& out) {
        const std::size_t start = pos_;
        take('-');
        // A leading 0 ends the integer part: for "01" the number is 0, and the leftover 1 makes
        // the caller fail.
        if (!take('0') && !digits()) {
            return false;
        }
        if (take('.') && !digits()) {
            return false;
        }
        if (take('e') || take('E')) {
            if (!take('+')) {
                take('-');
            }
            if (!digits()) {
                return false;
            }
        }
        // The number stays as spelled, so "1.50e3" keeps its zero and no size can overflow.
        out = std::string(text_.substr(start, pos_ - start));
        return true;
    }

    bool digits() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9') {
            ++pos_;
        }
        // False when there was no digit, which is how number refuses "1." and "1e".
        return pos_ > start;
    }

    bool literal(std::string_view word) {
        // Near the end substr yields a shorter piece, so "tru" just compares unequal. Only the
        // word itself is matched: in "truex" the x is left for the caller to refuse.
        if (text_.substr(pos_, word.size()) != word) {
            return false;
        }
        pos_ += word.size();
        return true;
    }

    bool take(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                       text_[pos_] == '\n' || text_[pos_] == '\r')) {
            ++pos_;
        }
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

std::optional<JsonValue> readJson(std::string_view text) {
    return Reader(text).document();
}
