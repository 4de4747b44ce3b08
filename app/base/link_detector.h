#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// A link found in free text.
struct DetectedLink {
    std::size_t offset = 0;  // where the link's text starts, in bytes
    std::size_t length = 0;  // the length of the link's text, in bytes
    std::string url;         // the text itself, or "http://" and the text for a bare web address

    friend bool operator==(const DetectedLink&, const DetectedLink&) = default;
};

// The links in free text, in order of appearance: every "scheme://…" run, whatever the scheme
// (so app links are found too), and every bare web address, a host with a dot and a
// letters-only last label followed by a path ("zoom.us/j/1"). A link starts at a word boundary
// and ends at white space, at a character a URL never holds as written, or before closing
// punctuation: trailing ".,:;!?'*" and closing brackets without their opening one in the
// link are left out, so "(see zoom.us/j/1)." yields "zoom.us/j/1". Linear in the text.
std::vector<DetectedLink> detectLinks(std::string_view text);

}  // namespace nimbril
