#include "app/sources/builtins/calendar/join_links.h"

#include "app/base/ascii.h"
#include "app/base/link_detector.h"
#include "app/model/url_parts.h"
#include "app/model/unicode_text.h"

#include <algorithm>
#include <array>
#include <functional>

namespace nimbril::JoinLinks {
namespace {

constexpr std::array<std::string_view, 3> kZoomDomains = {"zoom.us", "zoomgov.com", "zoom.com"};
constexpr std::string_view kMeetHost = "meet.google.com";
constexpr std::array<std::string_view, 2> kTeamsHosts = {"teams.microsoft.com", "teams.live.com"};
constexpr std::string_view kWebexDomain = "webex.com";
constexpr std::string_view kAroundDomain = "around.co";
constexpr std::string_view kFaceTimeHost = "facetime.apple.com";
constexpr std::string_view kSafeLinksHost = "safelinks.protection.outlook.com";
constexpr std::array<std::string_view, 2> kSearchHosts = {"google.com", "www.google.com"};

// The host is the domain or one of its subdomains.
bool inDomain(std::string_view host, std::string_view domain) {
    return host == domain ||
           (host.ends_with(domain) && host.size() > domain.size() && host[host.size() - domain.size() - 1] == '.');
}

template <std::size_t N>
bool isOneOf(std::string_view text, const std::array<std::string_view, N>& choices) {
    return std::find(choices.begin(), choices.end(), text) != choices.end();
}

template <std::size_t N>
bool startsWithOneOf(std::string_view text, const std::array<std::string_view, N>& prefixes) {
    return std::any_of(prefixes.begin(), prefixes.end(), [&](std::string_view p) { return text.starts_with(p); });
}

template <std::size_t N>
bool containsOneOf(std::string_view text, const std::array<std::string_view, N>& pieces) {
    return std::any_of(pieces.begin(), pieces.end(),
                       [&](std::string_view p) { return text.find(p) != std::string_view::npos; });
}

// One service's web links: which hosts are its own, and which paths on them join a meeting.
struct ServiceRule {
    JoinLink::Service service;
    std::function<bool(std::string_view host)> ownsHost;
    std::function<bool(std::string_view path)> joins;
};

const std::array<ServiceRule, 6>& serviceRules() {
    using S = JoinLink::Service;
    static const std::array<ServiceRule, 6> rules = {{
        {S::zoom,
         [](std::string_view host) {
             return std::any_of(kZoomDomains.begin(), kZoomDomains.end(),
                                [&](std::string_view domain) { return inDomain(host, domain); });
         },
         [](std::string_view path) {
             return startsWithOneOf(path, std::array<std::string_view, 5>{"/j/", "/my/", "/w/", "/s/", "/wc/"});
         }},
        {S::meet, [](std::string_view host) { return host == kMeetHost; },
         [](std::string_view path) { return characterCount(path) >= 2 && path != "/new"; }},
        {S::teams, [](std::string_view host) { return isOneOf(host, kTeamsHosts); },
         [](std::string_view path) {
             return path.find("/meetup-join/") != std::string_view::npos || path.starts_with("/meet/") ||
                    path.starts_with("/l/meet");
         }},
        {S::webex, [](std::string_view host) { return inDomain(host, kWebexDomain); },
         [](std::string_view path) {
             return containsOneOf(path,
                                  std::array<std::string_view, 5>{"/meet/", "/join/", "/wbxmjs/", "/m/", "/j.php"});
         }},
        {S::around, [](std::string_view host) { return inDomain(host, kAroundDomain); },
         [](std::string_view path) { return characterCount(path) >= 2; }},
        {S::facetime, [](std::string_view host) { return host == kFaceTimeHost; },
         [](std::string_view path) { return path.starts_with("/join"); }},
    }};
    return rules;
}

std::optional<JoinLink> firstInText(const std::optional<std::string>& text) {
    if (!text) return std::nullopt;
    for (const DetectedLink& link : detectLinks(*text))
        if (auto join = classify(unwrapped(link.url))) return join;
    return std::nullopt;
}

}  // namespace

std::optional<JoinLink> find(const std::optional<std::string>& url, const std::optional<std::string>& location,
                             const std::optional<std::string>& notes) {
    if (url)
        if (auto join = classify(unwrapped(*url))) return join;
    if (auto join = firstInText(location)) return join;
    return firstInText(notes);
}

std::string unwrapped(std::string_view url) {
    const auto parts = splitUrl(url);
    if (!parts || !parts->host) return std::string(url);
    const std::string host = lowercased(*parts->host);
    std::string_view item;
    if (host.ends_with(kSafeLinksHost)) {
        item = "url";
    } else if (isOneOf(host, kSearchHosts) && parts->path == "/url") {
        item = "q";
    } else {
        return std::string(url);
    }
    std::optional<std::string> inner = parts->queryValue(item);
    if (!inner || !splitUrl(*inner)) return std::string(url);
    return std::move(*inner);
}

std::optional<JoinLink> classify(std::string_view url) {
    const auto parts = splitUrl(url);
    if (!parts) return std::nullopt;
    const std::string scheme = asciiLowercased(parts->scheme);
    if (scheme == "zoommtg" || scheme == "zoomus") return JoinLink{JoinLink::Service::zoom, std::string(url)};
    if ((scheme != "https" && scheme != "http") || !parts->host) return std::nullopt;
    const std::string host = lowercased(*parts->host);
    const std::string path = lowercased(parts->path);
    for (const ServiceRule& rule : serviceRules()) {
        if (!rule.ownsHost(host)) continue;
        if (!rule.joins(path)) return std::nullopt;
        return JoinLink{rule.service, std::string(url)};
    }
    return std::nullopt;
}

}  // namespace nimbril::JoinLinks
