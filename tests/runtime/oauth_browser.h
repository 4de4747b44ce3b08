#pragma once

#include <string>

namespace nimbril::testing {

// What a browser gets for one GET of `target` from the sign-in callback port on 127.0.0.1, read
// until the server closes (15 s at most); empty when it could not connect. Blocking: run it off
// the thread whose event loop serves the port.
std::string browseCallbackPort(const std::string& target);

// The value of `name` in a form or query text ("a=1&b=2"), as written; empty when absent.
std::string formValue(const std::string& form, const std::string& name);

// The value of `name` in a URL's query.
std::string queryValue(const std::string& url, const std::string& name);

}  // namespace nimbril::testing
