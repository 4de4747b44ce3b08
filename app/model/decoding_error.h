#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One step of the path from the top of a document to a value: an object key or a list position.
struct PathKey {
    std::string name;
    std::optional<std::size_t> index;

    static PathKey key(std::string name) { return {std::move(name), std::nullopt}; }
    static PathKey position(std::size_t index) { return {{}, index}; }
    bool operator==(const PathKey&) const = default;
};

// The kind of JSON value a reader wanted where it found something else.
enum class ExpectedKind { Number, Text, Bool, List, Object };

// Why a card could not be read, and where; `readable()` words it for the producer.
struct DecodingError {
    enum class Kind { WrongType, NullValue, MissingKey, InvalidData };

    Kind kind = Kind::InvalidData;
    // For a missing key, the path of the object followed by the missing key.
    std::vector<PathKey> path;
    ExpectedKind expected = ExpectedKind::Object;
    // Invalid data: the message, or the reader's own description (malformed JSON).
    std::string description;
    // Invalid data naming no member of an enumeration: the text exactly as sent.
    std::optional<std::string> invalidValue;

    static DecodingError wrongType(std::vector<PathKey> path, ExpectedKind expected);
    static DecodingError nullValue(std::vector<PathKey> path, ExpectedKind expected);
    static DecodingError missingKey(std::vector<PathKey> path);
    static DecodingError invalidData(std::vector<PathKey> path, std::string description);
    static DecodingError notAMember(std::vector<PathKey> path, std::string text);

    // The same error seen from one level up, as inside a posted list at `position`.
    DecodingError insideList(std::size_t position) const;

    // The one-line, producer-facing sentence.
    std::string readable() const;

    bool operator==(const DecodingError&) const = default;
};

// Keys joined as in `actions[2].label` or `[1].title`.
std::string renderPath(const std::vector<PathKey>& path);

}  // namespace nimbril
