#pragma once

#include "app/platform/file_panels/file_panels.h"

namespace nimbril {

// Qt's own file dialogs (the desktop's would not take the words and filters the same way),
// modal to the application, deleted when closed.
class QtFilePanels final : public FilePanels {
public:
    void open(const Open& request, Opened done) override;
    void save(const Save& request, Saved done) override;
};

}  // namespace nimbril
