// nimbril-image-abilities <file>: asks libvips what it reads and what each of its savers really
// writes, and leaves the answers in the abilities file, so a program that only needs the lists
// never maps the image libraries itself. Exit status 0 when the file holds the answers.
#include <cstdio>

#include "app/platform/images/codec_abilities.h"
#include "app/platform/images/vips_image_codec.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fputs("usage: nimbril-image-abilities <abilities file>\n", stderr);
        return 64;
    }
    const std::filesystem::path file = argv[1];
    const nimbril::VipsImageCodec codec(file);
    codec.readableSuffixes();
    for (const std::string& suffix : nimbril::VipsImageCodec::saverSuffixes()) codec.canWrite(suffix);
    return nimbril::CodecAbilitiesFile::load(file, nimbril::VipsImageCodec::fingerprint()) ? 0 : 1;
}
