#pragma once

#include <optional>
#include <string>

namespace nimbril {

// The makers' fixed links: the website, its documentation and changelog, the feedback service's
// report endpoint and the community chat. The hosts are settings of the build; a link whose
// setting does not make a web address is absent.
namespace NimbrilLinks {

std::optional<std::string> website();
std::optional<std::string> docs();
std::optional<std::string> changelog();
std::optional<std::string> feedback();
std::optional<std::string> discord();

}  // namespace NimbrilLinks
}  // namespace nimbril
