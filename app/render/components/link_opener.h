#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// Where a view sends a link the person clicked. The interactions bundle implements it and
// opens http and https links only; views hand over only what isWebLink accepts as well.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;
    virtual void openURL(std::string_view url) = 0;
};

// Records every link instead of opening it: tests and offline renders.
class RecordingLinkOpener final : public LinkOpener {
public:
    void openURL(std::string_view url) override { opened.emplace_back(url); }

    std::vector<std::string> opened;
};

}  // namespace nimbril
