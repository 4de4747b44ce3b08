#pragma once

#include <QString>

#include <string>

namespace nimbril {

// A menu item's or a button's title shown as it stands: an "&" in it (a source named "R&D") is
// never taken for a mnemonic marker and dropped.
QString literalLabel(const std::string& title);

}  // namespace nimbril
