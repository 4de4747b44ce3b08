#include "app/gallery/gallery_samples.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageWriter>

#include <cmath>

#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/sample_art.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/folder_sweep.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/sparse_file.h"
#include "app/platform/images/image_codec.h"
#include "app/tools/file_noun.h"
#include "app/tools/files/file_outputs.h"
#include "app/tools/image/image_processing.h"
#include "app/tools/image/image_tool.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

constexpr const char* kMarker = ".done";

bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// The folder made private (or found so) and emptied through its own descriptor: a link inside
// goes as a link, and a link in its place is refused.
Result<fs::path, std::string> emptied(const fs::path& folder) {
    if (auto usable = ensureOwnPrivateFolder(folder); !usable.ok())
        return "The sample folder " + folder.string() + " cannot be used: " + usable.error() + ".";
    sweepFolderExcept(folder, "");
    return folder;
}

std::string pngBytes(const QImage& picture) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(picture)) return {};
    return bytes.toStdString();
}

// The colour bytes of a 32-bit picture without each pixel's fourth.
std::string rgbSamples(const QImage& picture) {
    const QImage rgbx = picture.convertToFormat(QImage::Format_RGBX8888);
    std::string samples;
    samples.reserve(std::size_t(rgbx.width()) * std::size_t(rgbx.height()) * 3);
    for (int y = 0; y < rgbx.height(); ++y) {
        const uchar* row = rgbx.constScanLine(y);
        for (int x = 0; x < rgbx.width(); ++x) samples.append(reinterpret_cast<const char*>(row + 4 * x), 3);
    }
    return samples;
}

std::string iccOf(const QImage& picture) {
    const QByteArray profile = picture.colorSpace().iccProfile();
    return profile.toStdString();
}

// The drawing's colour bytes, taken whole before the drawing goes.
DrawnPicture drawnPicture(const QImage& art, DrawnPicture details) {
    details.width = art.width();
    details.height = art.height();
    details.channels = 3;
    details.samples = rgbSamples(art);
    return details;
}

std::string encoded(const ImageCodec& codec, DrawnPicture picture, const ImageEncoding& encoding) {
    const auto image = codec.fromPicture(picture);
    // The codec keeps a copy of its own: the samples go before the encoder takes its frames, the
    // largest memory a gallery run holds at once.
    picture = {};
    if (!image) return {};
    auto bytes = codec.encode(*image, encoding, {});
    return bytes.ok() ? bytes.value() : std::string();
}

}  // namespace

GallerySamples::GallerySamples(std::optional<std::string> temporaryRoot, std::shared_ptr<const ImageCodec> codec)
    : m_temporaryRoot(std::move(temporaryRoot)), m_codec(std::move(codec)) {}

const std::vector<std::string>& GallerySamples::photoSet() {
    static const std::vector<std::string> names = {"IMG_4821.heic", "Screenshot 2026-09-25 at 9.41.12.png",
                                                   "Receipt.tiff"};
    return names;
}

const std::vector<std::string>& GallerySamples::documentSet() {
    static const std::vector<std::string> names = {"Q3 Report.pdf", "Appendix A.pdf", "Signed contract.pdf"};
    return names;
}

const std::vector<std::string>& GallerySamples::originalNames() {
    static const std::vector<std::string> names = {"IMG_4821.heic",       "Screenshot 2026-09-25 at 9.41.12.png",
                                                   "Receipt.tiff",        kLogo,
                                                   "Q3 Report.pdf",       "Appendix A.pdf",
                                                   "Signed contract.pdf", kScan};
    return names;
}

std::vector<std::string> GallerySamples::draggedImages() {
    std::vector<std::string> paths;
    for (const std::string& name : photoSet()) paths.push_back("/home/me/Desktop/" + name);
    return paths;
}

GallerySamples GallerySamples::absent() {
    GallerySamples samples(std::nullopt, nullptr);
    samples.m_absent = true;
    return samples;
}

Result<fs::path, std::string> GallerySamples::root() const {
    if (m_absent) return std::string("The sample files are not made for this pass.");
    auto folder = GalleryTempFolder::ensure(m_temporaryRoot);
    if (!folder.ok()) return folder.error();
    const fs::path files = folder.value() / "files";
    if (auto usable = ensureOwnPrivateFolder(files); !usable.ok())
        return "The sample folder " + files.string() + " cannot be used: " + usable.error() + ".";
    return files;
}

std::optional<fs::path> GallerySamples::originals() const {
    if (m_absent) return std::nullopt;
    auto folder = GalleryTempFolder::shared(m_temporaryRoot);
    if (!folder.ok()) return std::nullopt;
    const fs::path files = folder.value() / "files";
    if (!ensureOwnPrivateFolder(files).ok()) return std::nullopt;
    return files / "originals-v1";
}

bool GallerySamples::writeOriginal(const fs::path& folder, const std::string& name) const {
    std::string bytes;
    if (name == "IMG_4821.heic") {
        if (!m_codec || !m_codec->canWrite("heic")) return false;
        // The drawing goes before its encoding starts; only its samples go on.
        DrawnPicture picture = [] {
            const QImage art = SampleArt::sunset(2400, 1800);
            return drawnPicture(art, {.iccProfile = iccOf(art),
                                      .make = "Apple",
                                      .model = "iPhone 16 Pro",
                                      .location = std::pair{37.8, -122.47}});
        }();
        bytes = encoded(*m_codec, std::move(picture), {"heic", 0.9, false, true});
    } else if (name == "Receipt.tiff") {
        if (!m_codec || !m_codec->canWrite("tiff")) return false;
        DrawnPicture picture = drawnPicture(SampleArt::receipt(1200, 1800), {});
        bytes = encoded(*m_codec, std::move(picture), {"tiff", std::nullopt, false, true});
    } else if (name == "Screenshot 2026-09-25 at 9.41.12.png") {
        bytes = pngBytes(SampleArt::screenshot(2560, 1600).convertToFormat(QImage::Format_RGB888));
    } else if (name == kLogo) {
        bytes = pngBytes(SampleArt::logo(512).convertToFormat(QImage::Format_RGBA8888));
    } else if (name == kScan) {
        bytes = SampleArt::scannedPDF().value_or("");
    } else {
        const struct {
            const char* name;
            int pages;
            QColor accent;
        } reports[] = {{"Q3 Report.pdf", 6, QColor::fromRgbF(0.3f, 0.42f, 0.95f)},
                       {"Appendix A.pdf", 3, QColor::fromRgbF(0.2f, 0.7f, 0.55f)},
                       {"Signed contract.pdf", 2, QColor::fromRgbF(0.85f, 0.45f, 0.25f)}};
        for (const auto& report : reports)
            if (name == report.name) bytes = SampleArt::pdf(report.pages, report.accent).value_or("");
    }
    if (bytes.empty()) return false;
    return writeFileAtomically(folder / name, bytes, 0600).ok();
}

bool GallerySamples::makeOriginals() const {
    const auto folder = originals();
    if (!folder) return false;
    std::error_code error;
    const auto marked = [&error](const fs::path& set) {
        return fs::is_regular_file(fs::symlink_status(set / kMarker, error));
    };
    const auto allThere = [&folder, &error] {
        for (const std::string& name : originalNames())
            if (!fs::is_regular_file(fs::symlink_status(*folder / name, error))) return false;
        return true;
    };
    if (marked(*folder)) return allThere();
    // The set is made in this run's own folder and moved into place whole, marker and all: a
    // render started beside this one never draws from a half-made set, none removes a set
    // another is drawing from, and a run that is killed while it makes one leaves it in its
    // folder, which the next render's sweep takes.
    const auto run = root();
    if (!run.ok()) return false;
    auto making = makeUniquePrivateFolder(run.value(), "originals-making-");
    if (!making.ok()) return false;
    for (const std::string& name : originalNames()) writeOriginal(making.value(), name);
    // A sample that failed stays missing until the marker goes; the set is not made again each run.
    (void)writeFileAtomically(making.value() / kMarker, "", 0600);
    const auto moveIn = [&] {
        std::error_code moved;
        fs::rename(making.value(), *folder, moved);
        return !moved;
    };
    if (!moveIn()) {
        // A set without its marker (the marker removed, or left half-made by an older run) is
        // moved aside and removed; another run's marked set that got there first is kept.
        if (!marked(*folder) && !fs::is_symlink(fs::symlink_status(*folder, error))) {
            if (auto aside = makeUniquePrivateFolder(run.value(), "originals-old-"); aside.ok()) {
                std::error_code moved;
                fs::rename(*folder, aside.value() / "set", moved);
                fs::remove_all(aside.value(), moved);
            }
            moveIn();
        }
        fs::remove_all(making.value(), error);
    }
    return marked(*folder) && allThere();
}

Result<fs::path, std::string> GallerySamples::workspace(const std::string& name) const {
    if (!isPlainName(name)) return std::string("A scene's working folder needs a plain name.");
    auto files = root();
    if (!files.ok()) return files.error();
    const fs::path scenes = files.value() / "scenes";
    if (auto usable = ensureOwnPrivateFolder(scenes); !usable.ok())
        return "The scenes' folder " + scenes.string() + " cannot be used: " + usable.error() + ".";
    return emptied(scenes / name);
}

std::vector<fs::path> GallerySamples::copy(const std::vector<std::string>& names, const fs::path& folder) const {
    std::vector<fs::path> copies;
    const auto from = originals();
    for (const std::string& name : names) {
        const fs::path target = folder / name;
        std::error_code error;
        if (from && isPlainName(name) && fs::is_regular_file(fs::symlink_status(*from / name, error)))
            fs::copy_file(*from / name, target, fs::copy_options::overwrite_existing, error);
        copies.push_back(target);
    }
    return copies;
}

std::vector<fs::path> GallerySamples::copies(const std::vector<std::string>& names, const std::string& name) const {
    makeOriginals();
    auto folder = workspace(name);
    if (!folder.ok()) {
        // Nothing is copied into a folder that was refused; the scene then shows missing files.
        std::vector<fs::path> planned;
        const auto files = root();
        for (const std::string& file : names)
            planned.push_back((files.ok() ? files.value() / "scenes" / name : fs::path(name)) / file);
        return planned;
    }
    return copy(names, folder.value());
}

std::vector<fs::path> GallerySamples::manyImages(const std::string& name, int count) const {
    const std::vector<fs::path> photos = copies(photoSet(), name);
    std::vector<fs::path> many;
    for (int i = 0; i < std::max(count, 0); ++i) {
        const fs::path& photo = photos[std::size_t(i) % photos.size()];
        const fs::path target = photo.parent_path() / ("IMG_" + std::to_string(4830 + i) + photo.extension().string());
        std::error_code error;
        if (fs::is_regular_file(fs::symlink_status(photo, error)))
            fs::copy_file(photo, target, fs::copy_options::overwrite_existing, error);
        many.push_back(target);
    }
    return many;
}

std::vector<fs::path> GallerySamples::videos(const std::string& name) const {
    auto folder = workspace(name);
    const fs::path base = folder.ok() ? folder.value() : fs::path();
    std::vector<fs::path> made = {base / "Product demo.mov", base / "Standup recording.mov"};
    if (folder.ok()) {
        sparse(made[0], 412);
        sparse(made[1], 186);
    }
    return made;
}

bool GallerySamples::sparse(const fs::path& file, double megabytes) {
    if (!std::isfinite(megabytes) || megabytes < 0 || megabytes > 1.0e6) return false;
    // A link in its place is replaced, never followed.
    return makeSparseFile(file, static_cast<std::uint64_t>(std::llround(megabytes * 1'000'000)));
}

FileReport GallerySamples::compressedVideos(const std::vector<fs::path>& sources) {
    const double sizes[] = {94.6, 41.2};
    std::vector<FileReport::Made> made;
    for (std::size_t i = 0; i < std::min<std::size_t>(sources.size(), 2); ++i) {
        const fs::path output = FileOutputs::file(sources[i], "compressed", "mp4");
        if (!sparse(output, sizes[i])) continue;
        made.push_back({sources[i], output, FileOutputs::size(sources[i]), FileOutputs::size(output)});
    }
    return FileReport::sizes(FileNoun{FileNoun::Kind::video}, made, {}, {});
}

FileReport GallerySamples::convert(const std::vector<fs::path>& files, const ImageJob& job) const {
    const ImageProcessing processing(m_codec);
    auto report = ImageTool::convert(processing, files, job, RunContext{});
    if (report.ok()) return report.value();
    return FileReport::sizes(FileNoun{FileNoun::Kind::image}, {}, {}, {});
}

std::optional<std::string> GallerySamples::estimate(const std::vector<fs::path>& files, const ImageJob& job) const {
    if (files.empty()) return std::nullopt;
    return ImageTool::estimate(ImageProcessing(m_codec), files, job, ToolCancelToken{});
}

}  // namespace nimbril
