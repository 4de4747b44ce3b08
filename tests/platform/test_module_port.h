#pragma once

#include <string>

namespace nimbril {

// What the loader's test module makes: it answers and logs through the program.
class TestModulePort {
public:
    virtual ~TestModulePort() = default;
    virtual std::string answer(const std::string& question) const = 0;
};

}  // namespace nimbril
