#include "app/tools/files/file_batch.h"

#include "app/design/formatting.h"

namespace nimbril::FileBatch {
namespace {

std::string localeInteger(std::size_t number) {
    return Formatting::number(static_cast<double>(number), std::nullopt, 0, Formatting::Density::regular);
}

double clampedShare(double value) {
    if (!(value >= 0)) return 0;
    return value > 1 ? 1 : value;
}

}  // namespace

std::string progressLabel(const std::filesystem::path& file, std::size_t index, std::size_t count) {
    std::string name = file.filename().string();
    if (count < 2) return name;
    return name + " \u00b7 " + localeInteger(index + 1) + " of " + localeInteger(count);
}

double overallFraction(std::size_t index, std::size_t count, double share) {
    if (count == 0) return 1.0;
    return clampedShare((static_cast<double>(index) + clampedShare(share)) / static_cast<double>(count));
}

}  // namespace nimbril::FileBatch
