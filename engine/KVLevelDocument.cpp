/*
 * Holds a JSON document as a flat table of values, in which a container is a run of indices in a
 * shared children list. Two paths fill it: ParseFast walks text with simdjson, and Adopt converts
 * a tree from the nlohmann library. KVLevelNode reads it through a document pointer and an index,
 * whichever path was used. Both paths start with Clear, so nodes taken earlier must not be used
 * after a refill.
 */
#include "engine/KVLevelDocument.h"

#include <nlohmann/json.hpp>
#include <simdjson.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

namespace od = simdjson::ondemand;

// The on-demand parser reads the text lazily and may look past its end, so the padded copy must
// stay in place during the walk. Clear leaves this object alone, which lets the parser reuse its
// buffers for the next text.
struct KVLevelDocument::Storage {
    od::parser parser;
    simdjson::padded_string padded;
};

// The on-demand walk: every value visited once, in document order, into the flat table.
struct KVLevelDocument::Walker {
    KVLevelDocument& doc;
    int maxDepth;
    std::vector<std::uint32_t> stack;  // children of the containers being walked

    // depth: the containers this value sits in.
    simdjson::error_code Walk(od::value value, std::string_view key, int depth) {
        od::json_type type;
        if (auto e = value.type().get(type)) return e;
        // The entry is reached by index from here on, because nested Walk calls append to
        // doc.values and may move it; a reference kept across them would dangle.
        const auto at = static_cast<std::uint32_t>(doc.values.size());
        doc.values.emplace_back();
        doc.values[at].SetKey(key);
        switch (type) {
        case od::json_type::object: {
            // With maxDepth 2, [[1]] passes with its arrays at depths 0 and 1, while the third
            // array of [[[1]]] fails at depth 2. Scalars are not limited.
            if (depth >= maxDepth) return simdjson::DEPTH_ERROR;
            od::object object;
            if (auto e = value.get_object().get(object)) return e;
            // Marks where this container's children begin on the shared stack. Nested containers
            // push above it and shrink back before returning.
            const std::size_t base = stack.size();
            for (auto item : object) {
                od::field field;
                if (auto e = std::move(item).get(field)) return e;
                std::string_view name;
                if (auto e = field.unescaped_key().get(name)) return e;
                // Walk appends the child itself before its descendants, so the present size is the
                // child's index.
                const auto child = static_cast<std::uint32_t>(doc.values.size());
                if (auto e = Walk(field.value(), name, depth + 1)) return e;
                stack.push_back(child);
            }
            Close(at, Kind::Object, base);
            return simdjson::SUCCESS;
        }
        case od::json_type::array: {
            if (depth >= maxDepth) return simdjson::DEPTH_ERROR;
            od::array array;
            if (auto e = value.get_array().get(array)) return e;
            const std::size_t base = stack.size();
            for (auto item : array) {
                od::value element;
                if (auto e = std::move(item).get(element)) return e;
                const auto child = static_cast<std::uint32_t>(doc.values.size());
                if (auto e = Walk(element, {}, depth + 1)) return e;
                stack.push_back(child);
            }
            Close(at, Kind::Array, base);
            return simdjson::SUCCESS;
        }
        case od::json_type::string: {
            std::string_view text;
            if (auto e = value.get_string().get(text)) return e;
            doc.values[at].kind = Kind::String;
            doc.values[at].SetText(text);
            return simdjson::SUCCESS;
        }
        case od::json_type::number: {
            od::number number;
            if (auto e = value.get_number().get(number)) return e;
            Value& v = doc.values[at];
            // Integers beyond the int64 range but within uint64, such as 9223372036854775808,
            // become Unsigned; numbers with a fraction or exponent become Float.
            switch (number.get_number_type()) {
            case od::number_type::signed_integer:
                v.kind = Kind::Signed;
                v.as.i = number.get_int64();
                break;
            case od::number_type::unsigned_integer:
                v.kind = Kind::Unsigned;
                v.as.u = number.get_uint64();
                break;
            default:
                v.kind = Kind::Float;
                v.as.d = number.get_double();
                // Infinity or NaN ends the walk, so a Float stored by ParseFast is finite.
                if (!std::isfinite(v.as.d)) return simdjson::NUMBER_ERROR;
                break;
            }
            return simdjson::SUCCESS;
        }
        case od::json_type::boolean: {
            bool truth = false;
            if (auto e = value.get_bool().get(truth)) return e;
            doc.values[at].kind = truth ? Kind::True : Kind::False;
            return simdjson::SUCCESS;
        }
        case od::json_type::null: {
            // type() judges by the first character alone, so is_null must still confirm the whole
            // word.
            bool null = false;
            if (auto e = value.is_null().get(null)) return e;
            return null ? simdjson::SUCCESS : simdjson::N_ATOM_ERROR;
        }
        }
        return simdjson::INCORRECT_TYPE;
    }

    // Moves the finished container's child indices from the stack to one contiguous run. For
    // {"a":[1,2],"b":3} the values are object 0, array 1, numbers 2, 3 and 4. The array closes
    // first with children [2,3] and run {0,2}; the object then appends 1 and 4, giving [2,3,1,4]
    // and run {2,2}.
    void Close(std::uint32_t at, Kind kind, std::size_t base) {
        Value& v = doc.values[at];
        v.kind = kind;
        v.as.run = {static_cast<std::uint32_t>(doc.children.size()), static_cast<std::uint32_t>(stack.size() - base)};
        doc.children.insert(doc.children.end(), stack.begin() + static_cast<std::ptrdiff_t>(base), stack.end());
        stack.resize(base);
    }
};

KVLevelDocument::KVLevelDocument() = default;
KVLevelDocument::~KVLevelDocument() = default;

void KVLevelDocument::Clear() {
    values.clear();
    children.clear();
    adopted.reset();
}

// Returns false, with the table empty, for malformed text, a root that is not an object or array,
// nesting beyond maxDepth or trailing content.
bool KVLevelDocument::ParseFast(std::string_view text, int maxDepth) {
    Clear();
    if (!storage) storage = std::make_unique<Storage>();
    storage->padded = simdjson::padded_string(text);
    // About one value per twenty bytes of a level text: a first guess, not a limit.
    values.reserve(text.size() / 20 + 16);
    // Each value but the root is listed once as a child, so the same guess fits both lists: 2000
    // bytes reserve 116 entries.
    children.reserve(text.size() / 20 + 16);
    od::document document;
    od::json_type type{};
    od::value root;
    // The get calls return an error code that is zero on success, hence the negations. The chain
    // stops at the first failure, before a later step could use an unset result.
    bool walked = !storage->parser.iterate(storage->padded).get(document) && !document.type().get(type) &&
                  (type == od::json_type::object || type == od::json_type::array) && !document.get_value().get(root);
    if (walked) {
        Walker walker{*this, maxDepth, {}};
        // Nothing may follow the root value.
        walked = !walker.Walk(root, {}, 0) && document.current_location().error() == simdjson::OUT_OF_BOUNDS;
    }
    // A walk that fails midway has already added entries, and these must not be left as half a
    // document.
    if (!walked) Clear();
    return walked;
}

void KVLevelDocument::Adopt(nlohmann::json document) {
    Clear();
    // The tree is stored before the walk, so the strings passed to SetKey and SetText live until
    // the next Clear.
    adopted = std::make_unique<nlohmann::json>(std::move(document));
    AdoptValue(*adopted, {});
}

// The library's document is bounded in depth by the caller, so this recursion is too.
std::uint32_t KVLevelDocument::AdoptValue(const nlohmann::json& value, std::string_view key) {
    const auto at = static_cast<std::uint32_t>(values.size());
    values.emplace_back();
    values[at].SetKey(key);
    // Children are gathered locally because nested calls append their own runs to the shared list
    // first. [[1],2] ends with children [2,1,3]: the inner array has run {0,1}, the outer {1,2}.
    std::vector<std::uint32_t> own;
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        // The library iterates members sorted by name and holds each name once, whereas ParseFast
        // keeps document order and repeats. {"a":1,"a":2} thus has Size 2 after ParseFast but 1
        // when adopted.
        for (auto it = value.begin(); it != value.end(); ++it) own.push_back(AdoptValue(it.value(), it.key()));
        break;
    case nlohmann::json::value_t::array:
        for (const auto& element : value) own.push_back(AdoptValue(element, {}));
        break;
    case nlohmann::json::value_t::string:
        values[at].kind = Kind::String;
        values[at].SetText(value.get_ref<const std::string&>());
        return at;
    case nlohmann::json::value_t::boolean:
        values[at].kind = value.get<bool>() ? Kind::True : Kind::False;
        return at;
    case nlohmann::json::value_t::number_integer:
        values[at].kind = Kind::Signed;
        values[at].as.i = value.get<std::int64_t>();
        return at;
    case nlohmann::json::value_t::number_unsigned:
        values[at].kind = Kind::Unsigned;
        values[at].as.u = value.get<std::uint64_t>();
        return at;
    case nlohmann::json::value_t::number_float:
        values[at].kind = Kind::Float;
        values[at].as.d = value.get<double>();
        return at;
    default:
        return at;  // null (and the library's binary values, which no text makes)
    }
    // Set only now, through the index, since the recursion above may have moved the table.
    values[at].kind = value.is_object() ? Kind::Object : Kind::Array;
    values[at].as.run = {static_cast<std::uint32_t>(children.size()), static_cast<std::uint32_t>(own.size())};
    children.insert(children.end(), own.begin(), own.end());
    return at;
}

// A node without a document, which operator[] and Find return for a miss, answers false here.
// IsNull therefore tells a null that is present from a missing value.
bool KVLevelNode::IsNull() const { return document && document->values[index].kind == KVLevelDocument::Kind::Null; }
bool KVLevelNode::IsObject() const { return document && document->values[index].kind == KVLevelDocument::Kind::Object; }
bool KVLevelNode::IsArray() const { return document && document->values[index].kind == KVLevelDocument::Kind::Array; }

// Goes by how the number was stored, not its value: 3 is an integer, 3.0 is not.
bool KVLevelNode::IsInteger() const {
    return document && (document->values[index].kind == KVLevelDocument::Kind::Signed ||
                        document->values[index].kind == KVLevelDocument::Kind::Unsigned);
}

std::string_view KVLevelNode::Key() const { return document ? document->values[index].Key() : std::string_view(); }

std::optional<std::string_view> KVLevelNode::String() const {
    if (!document || document->values[index].kind != KVLevelDocument::Kind::String) return std::nullopt;
    return document->values[index].Text();
}

std::optional<bool> KVLevelNode::Bool() const {
    if (!document) return std::nullopt;
    const auto kind = document->values[index].kind;
    if (kind != KVLevelDocument::Kind::True && kind != KVLevelDocument::Kind::False) return std::nullopt;
    return kind == KVLevelDocument::Kind::True;
}

// Integers beyond 2^53 may be rounded: 9007199254740993 becomes 9007199254740992.
std::optional<double> KVLevelNode::Number() const {
    if (!document) return std::nullopt;
    const auto& v = document->values[index];
    switch (v.kind) {
    case KVLevelDocument::Kind::Signed: return static_cast<double>(v.as.i);
    case KVLevelDocument::Kind::Unsigned: return static_cast<double>(v.as.u);
    case KVLevelDocument::Kind::Float: return v.as.d;
    default: return std::nullopt;
    }
}

std::size_t KVLevelNode::Size() const {
    if (!document) return 0;
    const auto& v = document->values[index];
    // The kind decides which member of `as` is meaningful, so the count is read for containers
    // only.
    return v.kind == KVLevelDocument::Kind::Array || v.kind == KVLevelDocument::Kind::Object ? v.as.run.count : 0;
}

KVLevelNode KVLevelNode::operator[](std::size_t at) const {
    // Size() is 0 for a missing node or a scalar, so this check also guards the document pointer
    // below. On an object, `at` selects a member by position.
    if (at >= Size()) return {};
    return KVLevelNode(document, document->children[document->values[index].as.run.first + at]);
}

KVLevelNode KVLevelNode::Find(std::string_view member) const {
    if (!IsObject()) return {};
    const auto& v = document->values[index];
    // Searches from the end so that a repeated name gives its last value: in {"a":1,"a":2},
    // position 1 is tried first and 2 is found. Testing before the decrement keeps the unsigned
    // counter from wrapping on an empty object.
    for (std::uint32_t i = v.as.run.count; i-- > 0;) {
        const std::uint32_t child = document->children[v.as.run.first + i];
        if (document->values[child].Key() == member) return KVLevelNode(document, child);
    }
    return {};
}

// Null gives empty text, while a container or missing node gives nullopt. Numbers are written into
// the caller's buffer, so their view lasts only as long as it does. An int64 or uint64 needs at
// most 20 characters and a shortest-form double 24, so 64 is enough.
std::optional<std::string_view> KVLevelNode::ScalarText(char (&buffer)[64]) const {
    using Kind = KVLevelDocument::Kind;
    if (!document) return std::nullopt;
    const auto& v = document->values[index];
    switch (v.kind) {
    case Kind::Null: return std::string_view();
    case Kind::False: return std::string_view("false");
    case Kind::True: return std::string_view("true");
    case Kind::String: return v.Text();
    case Kind::Signed: {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v.as.i);
        return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
    }
    case Kind::Unsigned: {
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v.as.u);
        return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
    }
    case Kind::Float: {
        // Writes the shortest text that reads back as the same double: 2.0 gives "2" and 100000.0
        // gives "1e+05".
        auto r = std::to_chars(buffer, buffer + sizeof buffer, v.as.d);
        return std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer));
    }
    default: return std::nullopt;
    }
}

// A missing node and a stored null both give "null".
std::string KVLevelNode::Dump() const { return document ? document->ToLibrary(index).dump() : std::string("null"); }

// Nesting is bounded by the caller's check of the text, so this recursion is too.
nlohmann::json KVLevelDocument::ToLibrary(std::uint32_t at) const {
    const Value& v = values[at];
    switch (v.kind) {
    case Kind::Null: return nullptr;
    case Kind::False: return false;
    case Kind::True: return true;
    case Kind::Signed: return v.as.i;
    case Kind::Unsigned: return v.as.u;
    case Kind::Float: return v.as.d;
    case Kind::String: return std::string(v.Text());
    case Kind::Array: {
        nlohmann::json out = nlohmann::json::array();
        for (std::uint32_t i = 0; i < v.as.run.count; ++i) out.push_back(ToLibrary(children[v.as.run.first + i]));
        return out;
    }
    case Kind::Object: {
        // Members in turn, so a repeated name keeps its last value, as the library's parse does.
        nlohmann::json out = nlohmann::json::object();
        for (std::uint32_t i = 0; i < v.as.run.count; ++i) {
            const std::uint32_t child = children[v.as.run.first + i];
            // Assigning by name overwrites an earlier entry; the child's own subtree is converted
            // in full first.
            out[std::string(values[child].Key())] = ToLibrary(child);
        }
        return out;
    }
    }
    return nullptr;
}
