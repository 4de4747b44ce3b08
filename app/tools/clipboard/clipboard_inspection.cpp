#include "app/tools/clipboard/clipboard_inspection.h"

#include "app/tools/clipboard/clipboard_detection.h"
#include "app/tools/clipboard/clipboard_secrets.h"

namespace nimbril {

ClipboardInspection ClipboardInspection::inspect(std::string_view text) {
    ClipboardInspection inspection;
    inspection.byteCount = text.size();
    inspection.detectedKind = ClipboardDetection::detect(text);
    inspection.looksPrivate = inspection.detectedKind == ClipboardKind::Jwt || ClipboardSecrets::looksSecret(text);
    return inspection;
}

}  // namespace nimbril
