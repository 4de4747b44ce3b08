#pragma once

namespace nimbril {

// Makes the host's time zone (TZ when set, else /etc/localtime) the process's current one, for
// the C library and for ICU, so the next read of the current zone sees it. True when ICU's
// current zone changed.
bool adoptHostTimeZone();

}  // namespace nimbril
