#include "app/platform/files/temporary_folder.h"

namespace nimbril {

std::filesystem::path systemTemporaryFolder() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    return error ? std::filesystem::path("/tmp") : folder;
}

}  // namespace nimbril
