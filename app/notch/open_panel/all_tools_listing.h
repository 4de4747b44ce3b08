#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/tools/tool_descriptor.h"

// What the all-tools page lists: the registry's tools in their sections, or those a query finds.
namespace nimbril::AllToolsView {

struct Section {
    std::string title;
    std::vector<ToolDescriptor> tools;

    friend bool operator==(const Section&, const Section&) = default;
};

// "Files" (image, video, PDF), "Developer", "Design", "Everyday", each in registry order; a
// section without a tool is left out.
std::vector<Section> sections(const std::vector<ToolDescriptor>& tools);

// The tools whose lower-cased "<title> <summary>" holds every word of the query, or the word's
// alias; those whose title begins with the first word come first, else registry order. A query
// without words matches every tool.
std::vector<ToolDescriptor> matching(const std::vector<ToolDescriptor>& tools, std::string_view query);

// The query as the page reads it: trimmed of spaces and tabs at both ends, line breaks kept.
std::string_view trimmedQuery(std::string_view query);

// The page's sections for a query as typed: the four sections while it is empty once trimmed,
// else one section "Matches", or none when nothing matches.
std::vector<Section> listing(const std::vector<ToolDescriptor>& tools, std::string_view query);

// The line shown when nothing matches, naming the query as typed.
std::string noMatchText(std::string_view query);

}  // namespace nimbril::AllToolsView
