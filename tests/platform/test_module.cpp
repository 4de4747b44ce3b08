#include "app/platform/modules/module_entry.h"
#include "tests/platform/test_module_port.h"

namespace {

class Echo final : public nimbril::TestModulePort {
public:
    std::string answer(const std::string& question) const override {
        nimbril::logWarning("test.module", "asked " + question);
        return "module answers " + question;
    }
};

}  // namespace

NIMBRIL_MODULE_EXPORT nimbril::TestModulePort* nimbril_make_test_port(const nimbril::ModuleHost* host) {
    nimbril::adoptModuleHost(*host);
    return new Echo();
}
