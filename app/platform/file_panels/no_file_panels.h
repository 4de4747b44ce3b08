#pragma once

#include "app/platform/file_panels/file_panels.h"

namespace nimbril {

// A desktop without open and save dialogs: every dialog is cancelled at once.
class NoFilePanels final : public FilePanels {
public:
    void open(const Open&, Opened done) override {
        if (done) done({});
    }
    void save(const Save&, Saved done) override {
        if (done) done(std::nullopt);
    }
};

}  // namespace nimbril
