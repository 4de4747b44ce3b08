#pragma once

#include <string>

#include "app/platform/single_instance/instance_request.h"

namespace nimbril {

// The line a launch prints for a link or file the application did not take, on its own or in
// the copy already running: the link is none of its commands, the file no package (or a second
// one). What the person typed is shown escaped, so it cannot steer the terminal.
std::string refusedRequestLine(const InstanceRequest& request, bool alreadyRunning);

}  // namespace nimbril
