#pragma once

// The pidfd calls of the C library. Debian 12's <sys/pidfd.h> declares them without C linkage
// for C++, so it is included as C here.
#include <fcntl.h>
extern "C" {
#include <sys/pidfd.h>
}
