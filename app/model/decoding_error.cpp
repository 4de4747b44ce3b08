#include "app/model/decoding_error.h"

namespace nimbril {

namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

const char* kindWord(ExpectedKind kind) {
    switch (kind) {
        case ExpectedKind::Number:
            return "a number";
        case ExpectedKind::Text:
            return "text";
        case ExpectedKind::Bool:
            return "true or false";
        case ExpectedKind::List:
            return "a list";
        case ExpectedKind::Object:
            return "an object";
    }
    return "a value";
}

}  // namespace

DecodingError DecodingError::wrongType(std::vector<PathKey> path, ExpectedKind expected) {
    DecodingError e;
    e.kind = Kind::WrongType;
    e.path = std::move(path);
    e.expected = expected;
    return e;
}

DecodingError DecodingError::nullValue(std::vector<PathKey> path, ExpectedKind expected) {
    DecodingError e = wrongType(std::move(path), expected);
    e.kind = Kind::NullValue;
    return e;
}

DecodingError DecodingError::missingKey(std::vector<PathKey> path) {
    DecodingError e;
    e.kind = Kind::MissingKey;
    e.path = std::move(path);
    return e;
}

DecodingError DecodingError::invalidData(std::vector<PathKey> path, std::string description) {
    DecodingError e;
    e.kind = Kind::InvalidData;
    e.path = std::move(path);
    e.description = std::move(description);
    return e;
}

DecodingError DecodingError::notAMember(std::vector<PathKey> path, std::string text) {
    DecodingError e = invalidData(std::move(path), "Cannot initialize from invalid value " + text);
    e.invalidValue = std::move(text);
    return e;
}

DecodingError DecodingError::insideList(std::size_t position) const {
    DecodingError e = *this;
    e.path.insert(e.path.begin(), PathKey::position(position));
    return e;
}

std::string renderPath(const std::vector<PathKey>& path) {
    std::string out;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const PathKey& key = path[i];
        if (key.index) {
            out += '[';
            out += std::to_string(*key.index);
            out += ']';
        } else {
            if (i > 0) out += '.';
            out += key.name;
        }
    }
    return out;
}

std::string DecodingError::readable() const {
    const std::string where = quoted(renderPath(path));
    switch (kind) {
        case Kind::WrongType:
            return where + " should be " + kindWord(expected);
        case Kind::NullValue:
            return where + " is null";
        case Kind::MissingKey:
            return "missing " + where;
        case Kind::InvalidData:
            if (path.empty()) return description;
            if (invalidValue) return where + " can't be " + quoted(*invalidValue);
            return where + ": " + description;
    }
    return description;
}

}  // namespace nimbril
