// A program started as the test programs are (through its fork server), telling what it was
// given: its command line, folder, file mask, one variable, a line of standard input, and who
// started it. `--exit=N` ends it with N, `--abort` by SIGABRT.
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

int main(int argc, char** argv) {
    int code = 0;
    bool abort = false;
    for (int i = 1; i < argc; ++i) {
        std::cout << "argument " << argv[i] << "\n";
        if (std::strncmp(argv[i], "--exit=", 7) == 0) code = std::atoi(argv[i] + 7);
        if (std::strcmp(argv[i], "--abort") == 0) abort = true;
    }
    char folder[4096] = {};
    if (::getcwd(folder, sizeof folder)) std::cout << "folder " << folder << "\n";
    const mode_t mask = ::umask(0);
    std::cout << "mask " << std::oct << mask << std::dec << "\n";
    const char* value = std::getenv("PROBE_VALUE");
    std::cout << "value " << (value ? value : "(none)") << "\n";
    std::string line;
    if (std::getline(std::cin, line)) std::cout << "input " << line << "\n";
    std::cout << "pid " << ::getpid() << "\nparent " << ::getppid() << "\n" << std::flush;
    if (abort) std::abort();
    return code;
}
