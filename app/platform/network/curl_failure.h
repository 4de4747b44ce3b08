#pragma once

#include <curl/curl.h>

#include "app/platform/network/transfer_failure.h"

namespace nimbril {

// The failures that libcurl reports for a transfer; an HTTP error status is an answer, not one
// of them. A name that did not resolve or a connection that could not start counts as no
// network while the network reports itself down.
TransferFailure curlFailure(CURLcode code, bool offline = false);

}  // namespace nimbril
