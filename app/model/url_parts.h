#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// An absolute URL taken apart for rules that look at its host, path and query. Every part keeps
// its letter case as written.
struct UrlParts {
    struct QueryItem {
        std::string name;                  // percent-decoded
        std::optional<std::string> value;  // percent-decoded; none without "="
        friend bool operator==(const QueryItem&, const QueryItem&) = default;
    };

    std::string scheme;
    std::optional<std::string> host;  // percent-decoded, without brackets; none when empty or absent
    std::string path;                 // percent-decoded
    std::vector<QueryItem> queryItems;

    // The value of the first item named exactly `name`; none when there is no such item or it
    // has no "=".
    std::optional<std::string> queryValue(std::string_view name) const;

    friend bool operator==(const UrlParts&, const UrlParts&) = default;
};

// None unless the text is a URL reference with a scheme whose percent escapes decode to UTF-8.
std::optional<UrlParts> splitUrl(std::string_view url);

}  // namespace nimbril
