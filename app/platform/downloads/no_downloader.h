#pragma once

#include "app/platform/downloads/downloader.h"

namespace nimbril {

// A run with no way to the web for downloads: a fetch never answers, so none is tried twice.
class NoDownloader final : public Downloader {
public:
    void get(const std::string&, const DownloadLimits&, Done) override {}
};

}  // namespace nimbril
