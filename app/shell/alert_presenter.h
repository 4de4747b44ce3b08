#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace nimbril {

// A modal question: a message, a longer explanation and buttons in order (the first is the
// default).
struct ShellAlert {
    std::string message;
    std::string informative;
    std::vector<std::string> buttons;

    friend bool operator==(const ShellAlert&, const ShellAlert&) = default;
};

// Runs a modal alert and answers the index of the button the person chose. The presenter
// makes the application a regular one while the alert is up, as for any window.
class AlertPresenter {
public:
    virtual ~AlertPresenter() = default;
    virtual std::size_t present(const ShellAlert& alert) = 0;
};

}  // namespace nimbril
