#include "app/shell/nimbril_links.h"

#include "app/base/web_address.h"

#ifndef NIMBRIL_WEBSITE
#define NIMBRIL_WEBSITE "https://nimbril.app"
#endif
#ifndef NIMBRIL_FEEDBACK_SERVICE
#define NIMBRIL_FEEDBACK_SERVICE "https://feedback.nimbril.app"
#endif
#ifndef NIMBRIL_DISCORD_INVITE
#define NIMBRIL_DISCORD_INVITE "https://discord.gg/nimbril"
#endif

namespace nimbril::NimbrilLinks {
namespace {

// The site's address with `path`, when the setting is an http or https address.
std::optional<std::string> onSite(const char* site, const char* path) {
    std::string address = site;
    while (!address.empty() && address.back() == '/') address.pop_back();
    address += path;
    if (!parseWebAddress(address)) return std::nullopt;
    return address;
}

}  // namespace

std::optional<std::string> website() {
    static const auto link = onSite(NIMBRIL_WEBSITE, "");
    return link;
}

std::optional<std::string> docs() {
    static const auto link = onSite(NIMBRIL_WEBSITE, "/docs/");
    return link;
}

std::optional<std::string> changelog() {
    static const auto link = onSite(NIMBRIL_WEBSITE, "/docs/changelog/");
    return link;
}

std::optional<std::string> feedback() {
    static const auto link = onSite(NIMBRIL_FEEDBACK_SERVICE, "/v1/reports");
    return link;
}

std::optional<std::string> discord() {
    static const auto link = onSite(NIMBRIL_DISCORD_INVITE, "");
    return link;
}

}  // namespace nimbril::NimbrilLinks
