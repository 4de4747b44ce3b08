#pragma once

#include <filesystem>
#include <functional>

namespace nimbril::VipsWholePicture {

enum class Check { whole, damaged, stopped };

// Reads the file's picture again, shrunk on load so that its longer side is at most
// `longestSide`, with every pixel computed on the calling thread by a loader told to fail where the
// data is cut short or cannot be decoded: such a picture fails here whatever else the process
// reads. What libvips warns cannot tell (its workers do not say whose file they read), and its
// threads can lose the failure (a row one worker could not decode is handed to the others black).
// A warning that leaves the pixels whole (a stray byte before a marker, an ancillary chunk's
// checksum) passes. `stop` is asked between strips; libvips must have started.
Check check(const std::filesystem::path& file, int longestSide, const std::function<bool()>& stop);

}  // namespace nimbril::VipsWholePicture
