#include "app/model/url_parts.h"

#include "app/base/percent_decoding.h"
#include "app/base/url_pieces.h"
#include "app/model/url_reference.h"

namespace nimbril {
namespace {

std::optional<std::vector<UrlParts::QueryItem>> queryItems(std::string_view query) {
    std::vector<UrlParts::QueryItem> items;
    while (true) {
        const std::size_t amp = query.find('&');
        const std::string_view piece = query.substr(0, amp);
        const std::size_t equals = piece.find('=');
        auto name = percentDecoded(piece.substr(0, equals));
        if (!name) return std::nullopt;
        UrlParts::QueryItem item{std::move(*name), std::nullopt};
        if (equals != std::string_view::npos) {
            item.value = percentDecoded(piece.substr(equals + 1));
            if (!item.value) return std::nullopt;
        }
        items.push_back(std::move(item));
        if (amp == std::string_view::npos) return items;
        query.remove_prefix(amp + 1);
    }
}

}  // namespace

std::optional<std::string> UrlParts::queryValue(std::string_view name) const {
    for (const QueryItem& item : queryItems)
        if (item.name == name) return item.value;
    return std::nullopt;
}

std::optional<UrlParts> splitUrl(std::string_view url) {
    const auto scheme = urlScheme(url);
    if (!scheme || !isUrlReference(url)) return std::nullopt;
    UrlParts parts;
    parts.scheme = std::string(*scheme);
    std::string_view rest = url.substr(scheme->size() + 1);
    if (const auto authority = urlAuthority(url)) {
        if (!authority->host.empty()) {
            parts.host = percentDecoded(authority->host);
            if (!parts.host) return std::nullopt;
        }
        rest = url.substr(authority->end);
    } else if (rest.starts_with("//")) {
        return std::nullopt;  // an authority that does not read
    }
    rest = rest.substr(0, rest.find('#'));
    std::string_view query;
    if (const std::size_t mark = rest.find('?'); mark != std::string_view::npos) {
        query = rest.substr(mark + 1);
        rest = rest.substr(0, mark);
    }
    auto path = percentDecoded(rest);
    if (!path) return std::nullopt;
    parts.path = std::move(*path);
    if (!query.empty()) {
        auto items = queryItems(query);
        if (!items) return std::nullopt;
        parts.queryItems = std::move(*items);
    }
    return parts;
}

}  // namespace nimbril
