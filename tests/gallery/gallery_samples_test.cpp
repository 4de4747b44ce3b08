#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "app/base/file_url.h"
#include "app/gallery/file_scenarios.h"
#include "app/gallery/gallery_libraries.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/gallery/sample_art.h"
#include "app/platform/images/image_codec.h"
#include "app/platform/pdf/pdf_engine.h"
#include "app/platform/manual_scheduler.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_sessions.h"
#include "tests/gallery/gallery_originals.h"
#include "tests/support/temp_folder.h"

// x265 (the HEIC encoder under libheif) keeps a few buffers of each encoder it opens until the
// process ends; the sample photo is encoded through it.
extern "C" const char* __lsan_default_suppressions() { return "leak:libx265.so\n"; }

namespace nimbril {
namespace gallery_samples_test {

namespace fs = std::filesystem;

// The real codec, but one that cannot write HEIC.
class NoHEIC final : public ImageCodec {
public:
    std::vector<std::string> readableSuffixes() const override { return real().readableSuffixes(); }
    bool canWrite(std::string_view suffix) const override { return suffix != "heic" && real().canWrite(suffix); }
    std::optional<ImageHeader> header(const fs::path& file) const override { return real().header(file); }
    std::shared_ptr<const DecodedImage> decodeUpright(const fs::path& file, std::int64_t side) const override {
        return real().decodeUpright(file, side);
    }
    std::shared_ptr<const DecodedImage> fromPixels(std::int64_t w, std::int64_t h,
                                                   std::string_view rgb) const override {
        return real().fromPixels(w, h, rgb);
    }
    std::shared_ptr<const DecodedImage> fromPicture(const DrawnPicture& picture) const override {
        return real().fromPicture(picture);
    }
    std::shared_ptr<const DecodedImage> flattened(const std::shared_ptr<const DecodedImage>& image) const override {
        return real().flattened(image);
    }
    Result<std::string, SystemError> encode(const DecodedImage& image, const ImageEncoding& encoding,
                                            const std::function<bool()>& stop) const override {
        return real().encode(image, encoding, stop);
    }
    Result<std::string, SystemError> copyWithoutMetadata(const fs::path& file,
                                                         std::int64_t orientation) const override {
        return real().copyWithoutMetadata(file, orientation);
    }

private:
    static const ImageCodec& real() { return *GalleryLibraries::imageCodec(); }
};

ino_t inodeOf(const fs::path& path) {
    struct stat status {};
    ::lstat(path.c_str(), &status);
    return status.st_ino;
}

TEST(SampleArt, TheGrainsGeneratorAndItsDraws) {
    SampleArt::Grain first(11);
    EXPECT_EQ(first.next(), 0xdf8af97141d3f83eull);
    SampleArt::Grain bytes(11);
    std::vector<int> drawn;
    for (int i = 0; i < 8; ++i) drawn.push_back(bytes.byteBelow(11));
    EXPECT_EQ(drawn, (std::vector<int>{2, 2, 6, 4, 9, 2, 3, 0}));
    SampleArt::Grain lengths(7);
    std::vector<std::uint64_t> wide;
    for (int i = 0; i < 5; ++i) wide.push_back(lengths.below(321));
    EXPECT_EQ(wide, (std::vector<std::uint64_t>{158, 306, 291, 87, 85}));
}

TEST(SampleArt, TwoDrawsAreEqualAndTheGrainSkipsTheFourthByte) {
    EXPECT_EQ(SampleArt::sunset(240, 180), SampleArt::sunset(240, 180));
    EXPECT_EQ(SampleArt::receipt(1200, 1800), SampleArt::receipt(1200, 1800));
    EXPECT_EQ(SampleArt::logo(64), SampleArt::logo(64));
    QImage flat(4, 2, QImage::Format_RGBX8888);
    flat.fill(QColor(10, 20, 255));
    SampleArt::addGrain(flat, 11, 11);
    const uchar* bytes = flat.constBits();
    SampleArt::Grain grain(11);
    for (int i = 0; i < 8 * 4; ++i) {
        if (i % 4 == 3) {
            EXPECT_EQ(bytes[i], 255) << i;
            continue;
        }
        const int base = i % 4 == 0 ? 10 : i % 4 == 1 ? 20 : 255;
        // Added modulo 256: a full channel wraps round rather than staying at 255.
        EXPECT_EQ(bytes[i], (base + grain.byteBelow(11)) % 256) << i;
    }
    // The logo's corners are transparent; its middle is opaque.
    const QImage logo = SampleArt::logo(512);
    EXPECT_EQ(logo.pixelColor(2, 2).alpha(), 0);
    EXPECT_EQ(logo.pixelColor(256, 100).alpha(), 255);
}

class GallerySamples_ : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        root = new testing::TempFolder;
        testing::seedGalleryOriginals(root->path().string());
        samples = new GallerySamples(root->path().string(), GalleryLibraries::imageCodec());
        made = samples->makeOriginals();
    }
    static void TearDownTestSuite() {
        delete samples;
        delete root;
    }
    static fs::path originals() { return *samples->originals(); }

    static inline testing::TempFolder* root = nullptr;
    static inline GallerySamples* samples = nullptr;
    static inline bool made = false;
};

TEST_F(GallerySamples_, TheEightOriginalsAndTheirFacts) {
    ASSERT_TRUE(made);
    EXPECT_TRUE(fs::exists(originals() / ".done"));
    const ImageCodec& codec = *GalleryLibraries::imageCodec();
    struct Case {
        std::string name;
        std::int64_t width, height;
        bool alpha;
    };
    const Case pictures[] = {{"IMG_4821.heic", 2400, 1800, false},
                             {"Screenshot 2026-09-25 at 9.41.12.png", 2560, 1600, false},
                             {"Receipt.tiff", 1200, 1800, false},
                             {"Logo.png", 512, 512, true}};
    for (const Case& c : pictures) {
        const auto header = codec.header(originals() / c.name);
        ASSERT_TRUE(header) << c.name;
        EXPECT_EQ(header->width, c.width) << c.name;
        EXPECT_EQ(header->height, c.height) << c.name;
        EXPECT_EQ(header->hasAlpha, c.alpha) << c.name;
    }
    const auto photo = codec.header(originals() / "IMG_4821.heic");
    EXPECT_EQ(photo->suffix, "heic");
    EXPECT_EQ(photo->make, "Apple");
    EXPECT_EQ(photo->model, "iPhone 16 Pro");
    EXPECT_TRUE(photo->hasLocation);
    EXPECT_EQ(codec.header(originals() / "Receipt.tiff")->suffix, "tiff");

    const PdfEngine& pdf = GalleryLibraries::pdfEngine();
    const std::pair<const char*, std::int64_t> documents[] = {
        {"Q3 Report.pdf", 6}, {"Appendix A.pdf", 3}, {"Signed contract.pdf", 2}, {"Scanned invoice.pdf", 2}};
    for (const auto& [name, pages] : documents) {
        auto opened = pdf.open(originals() / name);
        ASSERT_TRUE(opened.ok()) << name;
        EXPECT_EQ(opened.value()->pageCount(), pages) << name;
        const auto page = opened.value()->page(0);
        ASSERT_TRUE(page) << name;
        EXPECT_NEAR(page->width, 612, 0.5) << name;
        EXPECT_NEAR(page->height, 792, 0.5) << name;
    }
}

TEST_F(GallerySamples_, MadeOnceAndAgainOnlyWithoutTheMarker) {
    ASSERT_TRUE(made);
    const ino_t before = inodeOf(originals() / "Logo.png");
    EXPECT_TRUE(samples->makeOriginals());
    EXPECT_EQ(inodeOf(originals() / "Logo.png"), before);
    fs::remove(originals() / ".done");
    EXPECT_TRUE(samples->makeOriginals());
    EXPECT_NE(inodeOf(originals() / "Logo.png"), before);
    EXPECT_TRUE(fs::exists(originals() / ".done"));
}

// The marker is written even when a sample could not be: the set is not drawn again on every
// run, and that sample stays missing until the marker goes.
TEST_F(GallerySamples_, AnUnwritableSampleStaysMissingUnderTheMarker) {
    testing::TempFolder other;
    const GallerySamples partial(other.path().string(), std::make_shared<NoHEIC>());
    EXPECT_FALSE(partial.makeOriginals());
    EXPECT_TRUE(fs::exists(*partial.originals() / ".done"));
    EXPECT_FALSE(fs::exists(*partial.originals() / "IMG_4821.heic"));
    EXPECT_TRUE(fs::exists(*partial.originals() / "Receipt.tiff"));
    const ino_t receipt = inodeOf(*partial.originals() / "Receipt.tiff");
    EXPECT_FALSE(partial.makeOriginals());
    EXPECT_EQ(inodeOf(*partial.originals() / "Receipt.tiff"), receipt) << "made again";
}

// Each run's workspaces are in a folder of its own; the originals are the user's, shared and
// reused, and a run's end removes only its own folder.
TEST_F(GallerySamples_, RunsShareTheOriginalsAndKeepTheirWorkspacesApart) {
    testing::TempFolder other;
    const std::string temporary = other.path().string();
    testing::seedGalleryOriginals(temporary);
    const GallerySamples first(temporary, GalleryLibraries::imageCodec());
    const auto photos = first.copies(GallerySamples::photoSet(), "F11");
    ASSERT_EQ(photos.size(), 3u);
    for (const fs::path& photo : photos) EXPECT_TRUE(fs::exists(photo)) << photo;
    const fs::path user = other.path() / ("nimbril-gallery-" + std::to_string(::geteuid()));
    const fs::path run = GalleryTempFolder::ensure(temporary).value();
    EXPECT_EQ(run.parent_path(), user);
    EXPECT_EQ(photos.front().parent_path(), run / "files" / "scenes" / "F11");
    EXPECT_EQ(*first.originals(), user / "files" / "originals-v1");

    // The run ends: its folder goes, the originals stay for the next.
    GalleryTempFolder::remove(temporary, other.path() / "out");
    EXPECT_FALSE(fs::exists(run));
    EXPECT_TRUE(fs::exists(user / "files" / "originals-v1" / ".done"));
    const ino_t logo = inodeOf(user / "files" / "originals-v1" / "Logo.png");
    const auto again = first.copies({GallerySamples::kLogo}, "F11");
    EXPECT_NE(again.front().parent_path().parent_path().parent_path().parent_path(), run) << "a new run folder";
    EXPECT_TRUE(fs::exists(again.front()));
    EXPECT_EQ(inodeOf(user / "files" / "originals-v1" / "Logo.png"), logo) << "reused, not made again";
    GalleryTempFolder::remove(temporary, other.path() / "out");
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(user)) left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"files"});
}

TEST_F(GallerySamples_, AWorkspaceIsEmptiedWithoutFollowingLinks) {
    const auto folder = samples->workspace("W1");
    ASSERT_TRUE(folder.ok()) << folder.error();
    const auto kept = root->write("outside/keep.txt", "keep");
    fs::create_directory_symlink(kept.parent_path(), folder.value() / "link");
    root->write(fs::relative(folder.value() / "old.txt", root->path()).string(), "old");
    ASSERT_TRUE(samples->workspace("W1").ok());
    EXPECT_TRUE(fs::is_empty(folder.value()));
    EXPECT_EQ(testing::readText(kept), "keep");

    // A link planted as the workspace is refused, its target intact.
    fs::remove_all(folder.value());
    fs::create_directory_symlink(kept.parent_path(), folder.value());
    EXPECT_FALSE(samples->workspace("W1").ok());
    EXPECT_EQ(testing::readText(kept), "keep");
    for (const char* bad : {"", ".", "..", "a/b"}) EXPECT_FALSE(samples->workspace(bad).ok()) << bad;

    // And as the samples' root.
    testing::TempFolder planted;
    const auto gallery = GalleryTempFolder::ensure(planted.path().string());
    ASSERT_TRUE(gallery.ok());
    fs::create_directory_symlink(kept.parent_path(), gallery.value() / "files");
    fs::create_directory_symlink(kept.parent_path(),
                                 GalleryTempFolder::shared(planted.path().string()).value() / "files");
    const GallerySamples refused(planted.path().string(), GalleryLibraries::imageCodec());
    EXPECT_FALSE(refused.workspace("W1").ok());
    EXPECT_FALSE(refused.makeOriginals());
    EXPECT_EQ(testing::readText(kept), "keep");
    EXPECT_EQ(std::distance(fs::directory_iterator(kept.parent_path()), {}), 1);
}

TEST_F(GallerySamples_, ManyImagesVideosAndCompressedCopies) {
    std::vector<std::string> names;
    for (const fs::path& file : samples->manyImages("M9", 9)) {
        names.push_back(file.filename().string());
        EXPECT_TRUE(fs::exists(file)) << file;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"IMG_4830.heic", "IMG_4831.png", "IMG_4832.tiff", "IMG_4833.heic",
                                               "IMG_4834.png", "IMG_4835.tiff", "IMG_4836.heic", "IMG_4837.png",
                                               "IMG_4838.tiff"}));
    // None made, but the workspace is reset and holds the photo set.
    EXPECT_TRUE(samples->manyImages("M0", 0).empty());
    EXPECT_EQ(std::distance(fs::directory_iterator(samples->root().value() / "scenes" / "M0"), {}), 3);

    const auto videos = samples->videos("V");
    ASSERT_EQ(videos.size(), 2u);
    EXPECT_EQ(fs::file_size(videos[0]), 412'000'000u);
    EXPECT_EQ(fs::file_size(videos[1]), 186'000'000u);
    std::vector<fs::path> three = videos;
    three.push_back(videos[0].parent_path() / "Third.mov");
    GallerySamples::sparse(three[2], 1);
    const FileReport first = GallerySamples::compressedVideos(three);
    ASSERT_EQ(first.outputs.size(), 2u);
    EXPECT_EQ(first.outputs[0].filename(), "Product demo (compressed).mp4");
    EXPECT_EQ(fs::file_size(first.outputs[0]), 94'600'000u);
    EXPECT_EQ(fs::file_size(first.outputs[1]), 41'200'000u);
    EXPECT_EQ(GallerySamples::compressedVideos(videos).outputs[0].filename(), "Product demo (compressed 2).mp4");
    EXPECT_FALSE(GallerySamples::sparse(three[2], -1));
    EXPECT_FALSE(GallerySamples::sparse(three[2], std::nan("")));
    EXPECT_EQ(GallerySamples::draggedImages().front(), "/home/me/Desktop/IMG_4821.heic");
}

// A scene's configure step run on a session of the tool's declaration.
std::shared_ptr<ToolSession> stepped(const Scenario& scene) {
    static ManualClock clock(1790000000);
    static ManualScheduler scheduler(clock);
    static ToolSessions sessions(ToolSession::Services{scheduler, nullptr, {}});
    std::shared_ptr<NotchTool> tool;
    for (ToolDescriptor& descriptor : BuiltinTools::descriptors())
        if (descriptor.id == scene.openToolID) tool = std::make_shared<PlaceholderTool>(std::move(descriptor));
    auto session = sessions.preset(tool, {}, {});
    if (scene.configureTool) scene.configureTool(*session);
    return session;
}

TEST_F(GallerySamples_, TheFileScenesInOrderAndWhatTheirStepsShow) {
    const auto shared = std::make_shared<GallerySamples>(root->path().string(), GalleryLibraries::imageCodec());
    const std::vector<Scenario> scenes = FileScenarios::build(shared, GalleryLibraries::pdfEngine());
    std::vector<std::string> names;
    for (const Scenario& scene : scenes) names.push_back(scene.name);
    EXPECT_EQ(names, (std::vector<std::string>{"F10-image-empty",
                                               "F11-image-converted",
                                               "F12-image-info",
                                               "F13-image-partial-failure",
                                               "F14-image-disk-full",
                                               "F15-image-already-small",
                                               "F16-image-many-files",
                                               "F20-video-running",
                                               "F21-video-compressed",
                                               "F22-video-gif",
                                               "F23-video-export-failed",
                                               "F30-pdf-merged",
                                               "F31-pdf-compressed",
                                               "F32-pdf-extracted",
                                               "F35-pdf-split",
                                               "F33-pdf-locked",
                                               "F34-pdf-bad-range",
                                               "F50-drop-images",
                                               "F51-drop-images-targeted",
                                               "F52-drop-video",
                                               "F53-drop-pdfs-open-in",
                                               "F54-drop-one-pdf",
                                               "F55-drop-running",
                                               "F56-drop-finished",
                                               "F57-drop-nothing",
                                               "F58-drop-failed",
                                               "F59-drop-already-small",
                                               "F60-drop-mixed",
                                               "F61-drop-pdfs-merged"}));
    const auto named = [&scenes](const std::string& name) -> const Scenario& {
        for (const Scenario& scene : scenes)
            if (scene.name == name) return scene;
        throw std::runtime_error(name);
    };
    EXPECT_FALSE(named("F10-image-empty").configureTool);
    const auto headline = [](const ToolSession& session) {
        const auto* status = session.blocks().empty() ? nullptr : session.blocks().front().as<ToolBlock::Status>();
        return status ? status->text : std::string("<none>");
    };

    const auto many = stepped(named("F16-image-many-files"));
    EXPECT_EQ(many->values().find("files")->as<ToolValue::Files>()->urls.size(), 9u);
    EXPECT_TRUE(many->isRunning());
    EXPECT_EQ(many->progress(), (ToolProgress{0.44, std::string("IMG_4834.png · 5 of 9")}));

    const auto gif = stepped(named("F22-video-gif"));
    ASSERT_GE(gif->blocks().size(), 2u);
    EXPECT_EQ(gif->blocks()[1], ToolBlock{ToolBlock::Text{"First 20s of 48s."}});
    EXPECT_EQ(headline(*gif).rfind("1 GIF · ", 0), 0u) << headline(*gif);

    const auto extracted = stepped(named("F32-pdf-extracted"));
    EXPECT_EQ(headline(*extracted).rfind("4 pages · ", 0), 0u) << headline(*extracted);
    const auto split = stepped(named("F35-pdf-split"));
    EXPECT_EQ(headline(*split).rfind("6 pages · ", 0), 0u) << headline(*split);
    const auto range = stepped(named("F34-pdf-bad-range"));
    EXPECT_NE(headline(*range).find('9'), std::string::npos) << headline(*range);
    const auto info = stepped(named("F12-image-info"));
    ASSERT_FALSE(info->blocks().empty());
    EXPECT_EQ(info->blocks().front().as<ToolBlock::Status>(), nullptr) << headline(*info);

    // Running a scene twice still names its output plainly: its workspace starts empty.
    for (int i = 0; i < 2; ++i) {
        const auto compressed = stepped(named("F31-pdf-compressed"));
        ASSERT_FALSE(compressed->blocks().empty());
        EXPECT_EQ(headline(*compressed).rfind("Scanned invoice.pdf", 0), 0u) << headline(*compressed);
    }

    // One PDF is offered no merge.
    const ToolRegistry registry(BuiltinTools::descriptors());
    for (const auto& [tool, action] : registry.dropActions({fileAddressOf("/home/me/Downloads/Lease agreement.pdf")}))
        EXPECT_NE(tool.id + "#" + action.id, "tool.pdf#merge");
}

}  // namespace gallery_samples_test
}  // namespace nimbril
