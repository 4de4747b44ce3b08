#include "app/tools/lorem/lorem_ipsum.h"

namespace nimbril::LoremIpsum {

// The text of every request depends on these words and their order: never reorder or change them.
const std::array<std::string_view, 157> vocabulary = {
    "a",        "ac",          "accumsan",  "ad",           "adipiscing",  "aenean",      "aliquam",   "aliquet",
    "amet",     "ante",        "arcu",      "at",           "auctor",      "augue",       "bibendum",  "blandit",
    "commodo",  "condimentum", "congue",    "consectetur",  "consequat",   "convallis",   "cras",      "curabitur",
    "cursus",   "dapibus",     "diam",      "dictum",       "dignissim",   "dolor",       "donec",     "dui",
    "duis",     "efficitur",   "egestas",   "eget",         "eleifend",    "elementum",   "elit",      "enim",
    "erat",     "eros",        "est",       "et",           "etiam",       "eu",          "euismod",   "ex",
    "facilisi", "facilisis",   "faucibus",  "felis",        "fermentum",   "feugiat",     "finibus",   "fringilla",
    "fusce",    "gravida",     "hendrerit", "iaculis",      "id",          "imperdiet",   "in",        "integer",
    "interdum", "ipsum",       "justo",     "lacinia",      "lacus",       "laoreet",     "lectus",    "leo",
    "libero",   "ligula",      "lobortis",  "lorem",        "luctus",      "maecenas",    "magna",     "malesuada",
    "massa",    "mattis",      "mauris",    "maximus",      "metus",       "mi",          "molestie",  "mollis",
    "morbi",    "nam",         "nec",       "neque",        "netus",       "nibh",        "nisi",      "nisl",
    "non",      "nulla",       "nullam",    "nunc",         "odio",        "orci",        "ornare",    "pellentesque",
    "per",      "pharetra",    "phasellus", "placerat",     "porta",       "porttitor",   "posuere",   "praesent",
    "pretium",  "proin",       "pulvinar",  "purus",        "quam",        "quis",        "quisque",   "rhoncus",
    "risus",    "rutrum",      "sagittis",  "sapien",       "scelerisque", "sed",         "sem",       "semper",
    "senectus", "sit",         "sodales",   "sollicitudin", "suscipit",    "suspendisse", "tellus",    "tempor",
    "tempus",   "tincidunt",   "tortor",    "tristique",    "turpis",      "ullamcorper", "ultrices",  "ultricies",
    "urna",     "ut",          "varius",    "vehicula",     "vel",         "velit",       "venenatis", "vestibulum",
    "vitae",    "vivamus",     "viverra",   "volutpat",     "vulputate",
};

}  // namespace nimbril::LoremIpsum
