#pragma once

#include <string>

#include "app/platform/images/image_warnings.h"

namespace nimbril::VipsWarnings {

// Takes libvips' warnings off standard error, once libvips has started: every copy of this code
// in the process (the program's image codec and QR reader are modules of their own) feeds one
// ledger, kept with libvips' own image type, and logs each file's warnings once.
void catchThem();

// The reading of one file (or of a picture made in memory) while it lasts.
class Reading {
public:
    explicit Reading(std::string file);
    ~Reading();
    Reading(const Reading&) = delete;
    Reading& operator=(const Reading&) = delete;

    // The library warned while it was under way, about its file or another read at the same time:
    // its picture is then checked on its own (VipsWholePicture) before anything made of it counts.
    bool warned() const;

private:
    ImageWarnings& m_ledger;
    ImageWarnings::Reading m_reading;
};

}  // namespace nimbril::VipsWarnings
