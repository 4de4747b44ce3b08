#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/platform/file_panels/file_panels.h"

namespace nimbril {

// Records every dialog asked for and answers at once with the scripted choice.
class RecordingFilePanels final : public FilePanels {
public:
    void open(const Open& request, Opened done) override {
        opened.push_back(request);
        done(openAnswer);
    }
    void save(const Save& request, Saved done) override {
        saved.push_back(request);
        done(saveAnswer);
    }

    std::vector<Open> opened;
    std::vector<Save> saved;
    std::vector<std::string> openAnswer;  // empty: cancelled
    std::optional<std::string> saveAnswer;
};

}  // namespace nimbril
