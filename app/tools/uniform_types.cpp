#include "app/tools/uniform_types.h"

#include "app/base/ascii.h"

#include <algorithm>
#include <array>

namespace nimbril::UniformTypes {
namespace {

struct Type {
    std::string_view identifier;
    std::string_view parent;  // empty for the root
};

constexpr std::array kTypes{
    Type{"public.item", ""},
    Type{"public.data", "public.item"},
    Type{"public.folder", "public.item"},
    Type{"public.image", "public.data"},
    Type{"public.png", "public.image"},
    Type{"public.jpeg", "public.image"},
    Type{"public.tiff", "public.image"},
    Type{"public.heic", "public.image"},
    Type{"public.heif", "public.image"},
    Type{"public.avif", "public.image"},
    Type{"com.compuserve.gif", "public.image"},
    Type{"org.webmproject.webp", "public.image"},
    Type{"com.microsoft.bmp", "public.image"},
    Type{"com.microsoft.ico", "public.image"},
    Type{"public.svg-image", "public.image"},
    Type{"public.movie", "public.data"},
    Type{"public.mpeg-4", "public.movie"},
    Type{"com.apple.quicktime-movie", "public.movie"},
    Type{"com.apple.m4v-video", "public.movie"},
    Type{"public.avi", "public.movie"},
    Type{"org.xiph.ogg-video", "public.movie"},
    Type{"public.mpeg", "public.movie"},
    Type{"org.matroska.mkv", "public.movie"},
    Type{"org.webmproject.webm", "public.movie"},
    Type{"public.audio", "public.data"},
    Type{"public.mp3", "public.audio"},
    Type{"public.mpeg-4-audio", "public.audio"},
    Type{"com.microsoft.waveform-audio", "public.audio"},
    Type{"public.aiff-audio", "public.audio"},
    Type{"org.xiph.flac", "public.audio"},
    Type{"org.xiph.ogg-audio", "public.audio"},
    Type{"com.adobe.pdf", "public.data"},
    Type{"public.text", "public.data"},
    Type{"public.plain-text", "public.text"},
    Type{"public.json", "public.text"},
    Type{"public.comma-separated-values-text", "public.text"},
    Type{"public.html", "public.text"},
    Type{"public.xml", "public.text"},
    Type{"net.daringfireball.markdown", "public.plain-text"},
};

struct Extension {
    std::string_view extension;
    std::string_view identifier;
};

constexpr std::array kExtensions{
    Extension{"png", "public.png"},
    Extension{"jpg", "public.jpeg"},
    Extension{"jpeg", "public.jpeg"},
    Extension{"jpe", "public.jpeg"},
    Extension{"tif", "public.tiff"},
    Extension{"tiff", "public.tiff"},
    Extension{"heic", "public.heic"},
    Extension{"heif", "public.heif"},
    Extension{"avif", "public.avif"},
    Extension{"gif", "com.compuserve.gif"},
    Extension{"webp", "org.webmproject.webp"},
    Extension{"bmp", "com.microsoft.bmp"},
    Extension{"ico", "com.microsoft.ico"},
    Extension{"svg", "public.svg-image"},
    Extension{"mp4", "public.mpeg-4"},
    Extension{"mov", "com.apple.quicktime-movie"},
    Extension{"qt", "com.apple.quicktime-movie"},
    Extension{"m4v", "com.apple.m4v-video"},
    Extension{"avi", "public.avi"},
    Extension{"ogv", "org.xiph.ogg-video"},
    Extension{"mpg", "public.mpeg"},
    Extension{"mpeg", "public.mpeg"},
    Extension{"mkv", "org.matroska.mkv"},
    Extension{"webm", "org.webmproject.webm"},
    Extension{"mp3", "public.mp3"},
    Extension{"m4a", "public.mpeg-4-audio"},
    Extension{"wav", "com.microsoft.waveform-audio"},
    Extension{"aif", "public.aiff-audio"},
    Extension{"aiff", "public.aiff-audio"},
    Extension{"flac", "org.xiph.flac"},
    Extension{"ogg", "org.xiph.ogg-audio"},
    Extension{"pdf", "com.adobe.pdf"},
    Extension{"txt", "public.plain-text"},
    Extension{"text", "public.plain-text"},
    Extension{"json", "public.json"},
    Extension{"csv", "public.comma-separated-values-text"},
    Extension{"html", "public.html"},
    Extension{"htm", "public.html"},
    Extension{"xml", "public.xml"},
    Extension{"md", "net.daringfireball.markdown"},
    Extension{"markdown", "net.daringfireball.markdown"},
};

// The identifier an unknown extension gets; never one of the table's.
constexpr std::string_view kUnknownPrefix = "dyn.data.";

const Type* find(std::string_view identifier) {
    const auto found = std::find_if(kTypes.begin(), kTypes.end(),
                                    [identifier](const Type& type) { return type.identifier == identifier; });
    return found == kTypes.end() ? nullptr : &*found;
}

}  // namespace

bool isKnown(std::string_view identifier) { return find(identifier) != nullptr; }

std::optional<std::string> typeOfFile(std::string_view name) {
    if (const auto slash = name.rfind('/'); slash != std::string_view::npos) name.remove_prefix(slash + 1);
    const auto dot = name.rfind('.');
    // ".profile" is a name, not an extension.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == name.size()) return std::nullopt;
    const std::string extension = asciiLowercased(name.substr(dot + 1));
    for (const Extension& known : kExtensions)
        if (known.extension == extension) return std::string(known.identifier);
    return std::string(kUnknownPrefix) + extension;
}

std::optional<std::string> preferredExtension(std::string_view identifier) {
    for (const Extension& known : kExtensions)
        if (known.identifier == identifier) return std::string(known.extension);
    return std::nullopt;
}

bool conforms(std::string_view type, std::string_view supertype) {
    if (type == supertype) return true;
    if (type.starts_with(kUnknownPrefix)) return supertype == "public.data" || supertype == "public.item";
    for (const Type* at = find(type); at && !at->parent.empty(); at = find(at->parent))
        if (at->parent == supertype) return true;
    return false;
}

std::vector<std::string> extensionsOf(const std::vector<std::string>& types) {
    for (const std::string& type : types)
        if (!isKnown(type) || type == "public.data" || type == "public.item") return {};
    std::vector<std::string> extensions;
    for (const Extension& known : kExtensions) {
        const bool taken = std::any_of(types.begin(), types.end(),
                                       [&](const std::string& type) { return conforms(known.identifier, type); });
        if (taken) extensions.emplace_back(known.extension);
    }
    return extensions;
}

}  // namespace nimbril::UniformTypes
