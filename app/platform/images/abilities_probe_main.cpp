// nimbril-image-abilities <file> [suffix…]: asks libvips what it reads and whether it really writes
// each kind named (without any: every kind a saver is listed for), and leaves the answers in the
// abilities file, so a program that only needs the lists
// never maps the image libraries itself. Exit status 0 when the file holds the answers.
#include <cstdio>
#include <string>
#include <vector>

#include "app/platform/images/codec_abilities.h"
#include "app/platform/images/vips_image_codec.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fputs("usage: nimbril-image-abilities <abilities file> [suffix…]\n", stderr);
        return 64;
    }
    const std::filesystem::path file = argv[1];
    const nimbril::VipsImageCodec codec(file);
    codec.readableSuffixes();
    std::vector<std::string> suffixes(argv + 2, argv + argc);
    if (suffixes.empty()) suffixes = nimbril::VipsImageCodec::saverSuffixes();
    for (const std::string& suffix : suffixes) codec.canWrite(suffix);
    return nimbril::CodecAbilitiesFile::load(file, nimbril::VipsImageCodec::fingerprint()) ? 0 : 1;
}
