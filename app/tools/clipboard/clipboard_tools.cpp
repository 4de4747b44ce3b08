#include "app/tools/clipboard/clipboard_tools.h"

namespace nimbril::ClipboardTools {

std::string toolID(ClipboardKind kind) {
    switch (kind) {
        case ClipboardKind::Json:
            return "tool.json";
        case ClipboardKind::Jwt:
            return "tool.jwt";
        case ClipboardKind::Url:
        case ClipboardKind::Curl:
            return "tool.http";
        case ClipboardKind::Base64:
            return "tool.encode";
        case ClipboardKind::Timestamp:
            return "tool.timestamp";
        case ClipboardKind::Color:
            return "tool.color";
        case ClipboardKind::Uuid:
            return "tool.uuid";
    }
    return {};
}

std::string title(ClipboardKind kind) {
    switch (kind) {
        case ClipboardKind::Json:
            return "Format JSON";
        case ClipboardKind::Jwt:
            return "Decode JWT";
        case ClipboardKind::Url:
        case ClipboardKind::Curl:
            return "Open in HTTP";
        case ClipboardKind::Base64:
            return "Decode";
        case ClipboardKind::Timestamp:
            return "Convert";
        case ClipboardKind::Color:
            return "Open in Color";
        case ClipboardKind::Uuid:
            return "Inspect";
    }
    return {};
}

}  // namespace nimbril::ClipboardTools
