#include <nimbril/version.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("vesk %s\n", NIMBRIL_VERSION);
        return 0;
    }
    std::fprintf(stderr, "vesk: not ready yet\n");
    return 64;
}
