#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class KVLevelDocument;

// One value of a parsed document (level tables, the asset manifest): a view that lives as long as its
// document. An empty node (no value) reads false; its queries answer as for a missing value.
class KVLevelNode {
public:
    KVLevelNode() = default;

    explicit operator bool() const { return document != nullptr; }
    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    // Integers (the text had no fraction or exponent) are numbers too.
    bool IsInteger() const;
    // The member name of a value inside an object; "" for any other.
    std::string_view Key() const;
    // The value when it has that type; nullopt otherwise. Number reads every number as a double.
    std::optional<std::string_view> String() const;
    std::optional<bool> Bool() const;
    std::optional<double> Number() const;
    // Elements of an array, members of an object, 0 otherwise.
    std::size_t Size() const;
    // The element (or member value) at index; empty past the end.
    KVLevelNode operator[](std::size_t index) const;
    // The member of that name (the last one when a name repeats, as a JSON library keeps it); empty
    // when missing or when this is not an object.
    KVLevelNode Find(std::string_view member) const;
    // A scalar's text: strings as they stand, numbers by their shortest spelling, true/false, null as
    // "". Numbers are written into `buffer`; nullopt for arrays and objects.
    std::optional<std::string_view> ScalarText(char (&buffer)[64]) const;
    // Compact JSON of the value (members sorted), for error messages.
    std::string Dump() const;

private:
    friend class KVLevelDocument;
    KVLevelNode(const KVLevelDocument* doc, std::uint32_t at) : document(doc), index(at) {}

    const KVLevelDocument* document = nullptr;
    std::uint32_t index = 0;
};

// A JSON text (a level's tables, the asset manifest) parsed once into a flat table of values, read through KVLevelNode. ParseFast walks
// the text with a SIMD parser's on-demand API; a text it refuses goes to the JSON library instead
// (KVLevelReader::ParseDocument), which gives the refusal its reason or, for the rare text only it
// takes (an integer beyond 64 bits, a scalar document), the values to Adopt. Callers check the size
// first; the walk bounds the nesting itself. Safe on any thread; a document is used by one thread at a time.
class KVLevelDocument {
public:
    KVLevelDocument();
    ~KVLevelDocument();
    KVLevelDocument(const KVLevelDocument&) = delete;
    KVLevelDocument& operator=(const KVLevelDocument&) = delete;

    // Parses a text whose root is an object or an array, nested at most maxDepth containers deep
    // (the root is level 1); false (and no values) for anything the walk refuses, deeper text too.
    bool ParseFast(std::string_view text, int maxDepth = std::numeric_limits<int>::max());
    // The values of a document the JSON library parsed, which the document keeps. A caller whose
    // text the walk refused parses it with the library (bounded, see BoundedJson) and adopts it.
    void Adopt(nlohmann::json document);
    KVLevelNode Root() const { return values.empty() ? KVLevelNode() : KVLevelNode(this, 0); }

private:
    friend class KVLevelNode;
    enum class Kind : std::uint8_t { Null, False, True, Signed, Unsigned, Float, String, Array, Object };
    struct Value {
        const char* key = nullptr;  // the member name, for the values of an object
        std::uint32_t keyLength = 0;
        Kind kind = Kind::Null;
        // Strings: their text; arrays and objects: their run in `children`; numbers: the value.
        union {
            struct {
                const char* data;
                std::size_t size;
            } text;
            struct {
                std::uint32_t first;
                std::uint32_t count;
            } run;
            std::int64_t i;
            std::uint64_t u;
            double d;
        } as{};
        std::string_view Key() const { return {key, keyLength}; }
        void SetKey(std::string_view name) {
            key = name.data();
            keyLength = static_cast<std::uint32_t>(name.size());
        }
        std::string_view Text() const { return {as.text.data, as.text.size}; }
        void SetText(std::string_view text) { as.text = {text.data(), text.size()}; }
    };
    struct Storage;
    struct Walker;

    void Clear();
    // Appends the value and everything under it; its index.
    std::uint32_t AdoptValue(const nlohmann::json& value, std::string_view key);
    nlohmann::json ToLibrary(std::uint32_t at) const;

    std::vector<Value> values;
    // Children of arrays and objects, each container's in one run.
    std::vector<std::uint32_t> children;
    std::unique_ptr<Storage> storage;  // the parser and the text (the strings point into them)
    std::unique_ptr<nlohmann::json> adopted;
};
