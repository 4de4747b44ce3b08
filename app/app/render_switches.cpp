#include "app/app/render_switches.h"

#include <algorithm>

namespace nimbril {
namespace {

using Arguments = std::vector<std::string>;

// The arguments after the first occurrence of `name`; none when it is not there.
std::optional<Arguments> after(const Arguments& arguments, const std::string& name) {
    const auto found = std::find(arguments.begin(), arguments.end(), name);
    if (found == arguments.end()) return std::nullopt;
    return Arguments(found + 1, arguments.end());
}

std::optional<std::string> at(const Arguments& values, std::size_t index) {
    if (index >= values.size()) return std::nullopt;
    return values[index];
}

std::optional<std::string> notEmpty(std::optional<std::string> value) {
    if (value && value->empty()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<RenderRequest> renderRequest(const Arguments& arguments) {
    using Mode = RenderRequest::Mode;
    if (const auto values = after(arguments, "--render-gallery")) {
        RenderRequest request{.mode = Mode::gallery, .folder = at(*values, 0).value_or("gallery")};
        request.filter = at(*values, 1);
        return request;
    }
    if (const auto values = after(arguments, "--render-payloads"); values && values->size() >= 2) {
        RenderRequest request{.mode = Mode::payloads, .folder = (*values)[1]};
        request.input = (*values)[0];
        request.sourceTitle = notEmpty(at(*values, 2));
        request.color = at(*values, 3);
        return request;
    }
    if (const auto values = after(arguments, "--render-onboarding")) {
        RenderRequest request{.mode = Mode::onboarding, .folder = at(*values, 0).value_or("onboarding-gallery")};
        request.wallpaper = notEmpty(at(*values, 1));
        request.filter = at(*values, 2);
        return request;
    }
    if (const auto values = after(arguments, "--render-settings"))
        return RenderRequest{.mode = Mode::settings, .folder = at(*values, 0).value_or("settings-gallery")};
    return std::nullopt;
}

}  // namespace nimbril
