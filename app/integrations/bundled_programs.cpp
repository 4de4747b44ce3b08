#include "app/integrations/bundled_programs.h"

namespace nimbril {
namespace fs = std::filesystem;

std::optional<fs::path> bundledProgram(const fs::path& executable, std::string_view name) {
    const fs::path program = (executable.parent_path() / ".." / "share" / "nimbril" / "bin" / name).lexically_normal();
    std::error_code ec;
    if (!fs::is_regular_file(program, ec)) return std::nullopt;
    return program;
}

std::optional<fs::path> bundledProgram(std::string_view name) {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return std::nullopt;
    return bundledProgram(executable, name);
}

}  // namespace nimbril
