#include "app/runtime/extension_installer.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "app/platform/archives/archive_path.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/log.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/extension_registry.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;
using Kind = ExtensionInstallFailure::Kind;

constexpr std::string_view kCategory = "app.nimbril.mac.extensions";
constexpr std::uint64_t kMegabyte = 1'048'576;

std::string quoted(std::string_view name) { return "“" + std::string(name) + "”"; }

ExtensionInstallFailure failure(Kind kind, std::string_view name, std::string_view rest) {
    return ExtensionInstallFailure{kind, quoted(name) + std::string(rest)};
}

void removeFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}

// A folder only this user may enter; it must not exist yet, so nobody else can have made it.
Result<void, ExtensionInstallFailure> makeInstallFolder(const fs::path& folder) {
    auto made = nimbril::makePrivateFolder(folder);
    if (made.ok()) return {};
    return ExtensionInstallFailure{
        Kind::fileSystem, "The folder “" + folder.string() + "” couldn’t be made: " + made.error().message() + "."};
}

bool holdsPackageJson(const fs::path& folder) {
    std::error_code ignored;
    return fs::exists(folder / "package.json", ignored);
}

// The folder itself, else its one visible entry when that holds the package (an archive that
// wraps the package in a top folder), else the folder, for the install rules to judge.
fs::path packageRoot(const fs::path& unpacked) {
    if (holdsPackageJson(unpacked)) return unpacked;
    std::vector<fs::path> visible;
    std::error_code error;
    for (fs::directory_iterator entry(unpacked, error); !error && entry != fs::directory_iterator();
         entry.increment(error)) {
        if (!entry->path().filename().string().starts_with('.')) visible.push_back(entry->path());
    }
    if (error) visible.clear();
    if (visible.size() == 1 && holdsPackageJson(visible.front())) return visible.front();
    return unpacked;
}

}  // namespace

Result<ExtensionInstallReview, ExtensionInstallFailure> ExtensionInstaller::review(
    const fs::path& package, const std::vector<InstalledExtension>& installed, const ZipUnpacker* archives,
    const fs::path& temporaryFolder) {
    const std::string name = ExtensionRegistry::lastComponent(package);
    std::error_code error;
    const fs::file_status status = fs::status(package, error);
    if (error || !fs::exists(status)) return failure(Kind::unreadable, name, " isn’t there any more.");

    ExtensionInstallReview review;
    if (fs::is_directory(status)) {
        review.directory = package;
    } else {
        auto unpacked = unpack(package, archives, temporaryFolder);
        if (!unpacked.ok()) return unpacked.error();
        review.directory = unpacked->root;
        review.staging = unpacked->staging;
    }

    auto failed = [&](ExtensionInstallFailure problem) {
        if (review.staging) removeFolder(*review.staging);
        return problem;
    };
    if (auto problem = ExtensionRegistry::installProblem(review.directory, name))
        return failed(ExtensionInstallFailure{Kind::notAnExtension, *problem});
    std::optional<ExtensionManifest> manifest;
    if (const auto packageJson = ExtensionRegistry::readPackageFile(review.directory / "package.json");
        packageJson.ok())
        manifest = ExtensionRegistry::parseManifest(packageJson.value());
    if (!manifest) return failed(failure(Kind::notAnExtension, name, " has no usable manifest."));
    review.manifest = std::move(*manifest);

    for (const InstalledExtension& extension : installed) {
        if (extension.manifest.id != review.manifest.id) continue;
        review.replaces = ExtensionInstallReview::Replaced{extension.manifest.title, extension.manifest.version,
                                                           extension.manifest.author};
        break;
    }
    return review;
}

void ExtensionInstaller::discard(const ExtensionInstallReview& review) {
    if (review.staging) removeFolder(*review.staging);
}

Result<ExtensionInstaller::Unpacked, ExtensionInstallFailure> ExtensionInstaller::unpack(
    const fs::path& zip, const ZipUnpacker* archives, const fs::path& temporaryFolder) {
    const std::string name = ExtensionRegistry::lastComponent(zip);
    std::error_code error;
    const std::uintmax_t size = fs::file_size(zip, error);
    if (error) return failure(Kind::unreadable, name, " can’t be read.");
    if (size > kMaxPackageBytes)
        return failure(Kind::unsafe, name,
                       " is " + std::to_string(size / kMegabyte) + " MB, more than an extension should be.");
    // Read once and within the limit, whatever the file turned into since it was measured.
    const std::optional<std::string> bytes = BoundedFileReader(kMaxPackageBytes).read(zip.string());
    if (!bytes) return failure(Kind::unreadable, name, " can’t be read.");

    auto entries = ZipDirectory::entries(*bytes, name);
    if (!entries.ok()) return entries.error();
    if (auto checked = check(*entries, name); !checked.ok()) return checked.error();

    fs::create_directories(temporaryFolder, error);
    Unpacked unpacked{temporaryFolder / ("nimbril-install-" + makeUUID()), {}};
    if (auto made = makeInstallFolder(unpacked.staging); !made.ok()) return made.error();
    const fs::path into = unpacked.staging / "unpacked";
    if (auto made = makeInstallFolder(into); !made.ok()) {
        removeFolder(unpacked.staging);
        return made.error();
    }
    // Counted again while writing: local headers and streams may say otherwise than the directory.
    const UnpackLimits limits{kMaxEntries, kMaxUnpackedBytes};
    auto written = archives ? archives->unpack(*bytes, into, limits)
                            : Result<void, UnpackError>(UnpackError{"there is no archive unpacker"});
    if (!written.ok()) {
        logError(kCategory, name + " didn’t unpack: " + written.error().reason);
        removeFolder(unpacked.staging);
        return failure(Kind::unreadable, name, " isn’t a Nimbril extension file (it didn’t unpack).");
    }
    unpacked.root = packageRoot(into);
    return unpacked;
}

Result<void, ExtensionInstallFailure> ExtensionInstaller::check(const std::vector<ZipDirectory::Entry>& entries,
                                                                std::string_view name) {
    if (entries.empty()) return failure(Kind::notAnExtension, name, " is empty.");
    if (entries.size() > kMaxEntries)
        return failure(Kind::unsafe, name,
                       " holds " + std::to_string(entries.size()) + " files, more than an extension should.");
    std::uint64_t total = 0;
    for (const ZipDirectory::Entry& entry : entries) {
        if (!staysInsideFolder(entry.name))
            return failure(Kind::unsafe, name, " has a file that would land outside its folder (" + entry.name + ").");
        if (entry.isLink)
            return failure(Kind::unsafe, name,
                           " has a link in it (" + entry.name + "), which an extension doesn’t need.");
        // Compared before adding: a 64-bit size may be large enough to wrap the sum.
        if (entry.uncompressedSize > kMaxUnpackedBytes - total)
            return failure(Kind::unsafe, name, " unpacks to more than an extension should.");
        total += entry.uncompressedSize;
    }
    return {};
}

}  // namespace nimbril
