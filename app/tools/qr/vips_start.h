#pragma once

namespace nimbril::QRCode {

// Starts the image library once for the whole process; false when it cannot start.
bool startVips();

}  // namespace nimbril::QRCode
