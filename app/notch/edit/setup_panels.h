#pragma once

#include "app/platform/file_panels/file_panels.h"

#include <functional>
#include <string>

namespace nimbril {

class LayoutEditor;

// Import Setup… and Export Setup…: the desktop's file panels around reading a setup into the
// editor's draft and writing the draft out. The notch steps aside and the application stays in
// front while a panel is up, as long as it is up.
class SetupPanels {
public:
    struct Ports {
        FilePanels& panels;
        std::function<void(bool aside)> stepAside;
        // Holds the application's activation (true) and gives it back (false).
        std::function<void(bool hold)> holdActivation;
        // Shows the person a modal alert.
        std::function<void(const std::string& title, const std::string& detail)> alert;
    };
    // The editor a panel's answer goes to, or null when it closed while the panel was up.
    using EditorNow = std::function<LayoutEditor*()>;

    explicit SetupPanels(Ports ports) : m_ports(std::move(ports)) {}

    // Reads the chosen file into the draft and calls `changed`; a file that is not a setup
    // changes nothing and raises the alert once. Cancelling does nothing.
    void importSetup(EditorNow editor, std::function<void()> changed);
    // Writes the draft as it is now; a failure is logged only.
    void exportSetup(const LayoutEditor& editor);

private:
    // The answer may come after this object is gone: it carries its own copy of the ports.
    static void around(const Ports& ports, bool up);
    Ports m_ports;
};

}  // namespace nimbril
