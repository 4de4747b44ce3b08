// The storyboard as a person renders it: the nimbril program over a small promo pack of solid
// pictures, its PNG files read back. The desktops are drawn at the screen's full width.

#include <gtest/gtest.h>

#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QProcess>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/app/render_run.h"
#include "tests/support/gallery_runs.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace render_storyboard_test {

const QColor kDesktop(58, 110, 165);
const QColor kVideo(192, 57, 43);
const QColor kTerminal(30, 30, 30);
const QColor kPaper(232, 224, 208);

struct Ran {
    int exitCode = -1;
    std::set<std::string> drawn;
    std::set<std::string> failed;
};

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int sum(const QColor& c) { return c.red() + c.green() + c.blue(); }

class RenderStoryboard : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder / "pack");
        std::filesystem::copy_file(STORYBOARD_PACK, folder / "pack" / "pack.json");
        const std::pair<const char*, QColor> pictures[] = {
            {"desktop.jpg", kDesktop}, {"video.jpg", kVideo}, {"terminal.jpg", kTerminal}, {"paper.jpg", kPaper}};
        for (const auto& [name, colour] : pictures) {
            QImage picture(1512, 982, QImage::Format_RGB32);
            picture.fill(colour);
            ASSERT_TRUE(picture.save(QString::fromStdString((folder / "pack" / name).string()), "JPEG", 100));
        }
    }

    // The program run in the test's folder with the pack, and a home, settings, data and support
    // folder of its own that a render must leave alone.
    Ran run(const QString& filter) {
        const testing::RenderRun ran =
            testing::runProgram(folder.path(), {QStringLiteral("--render-gallery"), QStringLiteral("out"), filter},
                                [this](QProcessEnvironment& environment) {
                                    environment.insert(QStringLiteral("NIMBRIL_PROMO_DIR"),
                                                       QString::fromStdString((folder / "pack").string()));
                                    environment.remove(QStringLiteral("PROMO_TIMER_END"));
                                });
        Ran result;
        result.exitCode = ran.exitCode;
        std::istringstream out(ran.out);
        for (std::string line; std::getline(out, line);)
            if (!line.empty()) result.drawn.insert(std::filesystem::path(line).stem().string());
        std::istringstream err(ran.err);
        for (std::string line; std::getline(err, line);)
            if (line.rfind("failed: ", 0) == 0) result.failed.insert(line.substr(8));
        return result;
    }

    QImage picture(const std::string& name) const {
        return QImage(QString::fromStdString((folder / "out" / (name + ".png")).string()));
    }

    void expectNothingTouched() const {
        for (const char* untouched : {"home", "config", "data", "support"})
            EXPECT_FALSE(std::filesystem::exists(folder / untouched)) << untouched;
    }

    testing::TempFolder folder;
};

// The film's frames over the desk: the full 3024 pixels of the screen and twice the desktop's
// height, the layout editor's among them.
TEST_F(RenderStoryboard, TheFramesDrawOverTheirDesktopsAtFullWidth) {
    const Ran result = run(QStringLiteral("VS"));
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(result.failed.empty());
    const std::map<std::string, int> heights = {
        {"VS01-hook-claude-asks", 520},  {"VS02-agents-at-work", 520},     {"VS03-agent-done", 520},
        {"VS03b-pip-cheers", 520},       {"VS03c-open-session", 520},      {"VS09-everything", 620},
        {"VS09b-keep-awake-on", 620},    {"VS04-ready-to-merge", 520},     {"VS04b-merge", 520},
        {"VS05-deploying", 620},         {"VS05b-deploy-time-left", 520},  {"VS06-live", 520},
        {"VS07-hacker-news", 520},       {"VS08-new-customer", 520},       {"VS08b-founder-panel", 700},
        {"VS10-designer-drop", 420},     {"VS11-designer-converted", 420}, {"VS12-everyday-meeting", 520},
        {"VS12b-everyday-panel", 700},   {"VS20-edit-panel-drag", 700},    {"VS21-edit-ear-drag", 700},
        {"VS22-rearranged", 620},        {"VS23-rearranged-ears", 520},    {"VS09c-packed", 620},
        {"VS09d-packed-awake", 620},     {"VS30-everyone-developer", 520}, {"VS31-everyone-founder", 520},
        {"VS32-everyone-designer", 520}, {"VS33-everyone-everyday", 520},  {"VS34-everyone-markets", 520}};
    std::set<std::string> expected;
    for (const auto& [name, height] : heights) {
        expected.insert(name);
        const QImage image = picture(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), 3024) << name;
        EXPECT_EQ(image.height(), 2 * height) << name;
        // Left of the notch, under the bar, the desktop's picture shows undimmed.
        const QColor left = image.pixelColor(40, image.height() - 40);
        const QColor wanted = name == "VS01-hook-claude-asks" ? kVideo
                              : name == "VS03c-open-session"  ? kTerminal
                                                              : kDesktop;
        EXPECT_TRUE(near(left, wanted, 4)) << name << " " << left.name().toStdString();
    }
    EXPECT_EQ(result.drawn, expected);

    // No menu bar over the video: its top rows are the picture's colour at both ends.
    const QImage asks = picture("VS01-hook-claude-asks");
    for (const int x : {20, 800, 3000}) EXPECT_TRUE(near(asks.pixelColor(x, 4), kVideo, 4)) << x;
    // The menu bar darkens the top 64 pixels of the desk and nothing below them.
    const QImage atWork = picture("VS02-agents-at-work");
    for (const int x : {860, 2200}) {
        EXPECT_LT(sum(atWork.pixelColor(x, 4)) + 30, sum(kDesktop)) << x;
        EXPECT_LT(sum(atWork.pixelColor(x, 60)) + 15, sum(kDesktop)) << x;
        EXPECT_TRUE(near(atWork.pixelColor(x, 70), kDesktop, 4)) << x;
    }
    // The dropped photos VS11-designer-converted shows were converted in the run's own folder,
    // which went with the run.
    EXPECT_EQ(testing::leftByRuns(folder / "tmp"), std::vector<std::string>{});
    expectNothingTouched();
}

// The close-ups over the paper without a menu bar, and the line-ups on the gallery's own strip.
TEST_F(RenderStoryboard, TheCloseUpsAndTheLineUps) {
    const Ran closeUps = run(QStringLiteral("VP"));
    EXPECT_EQ(closeUps.exitCode, 0);
    EXPECT_TRUE(closeUps.failed.empty());
    EXPECT_EQ(closeUps.drawn.size(), 7u);
    for (const std::string& name : closeUps.drawn) {
        const QImage image = picture(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(3024, 1040)) << name;
        EXPECT_TRUE(near(image.pixelColor(20, 4), kPaper, 4)) << name;
    }
    const Ran lineUps = run(QStringLiteral("VL"));
    EXPECT_EQ(lineUps.exitCode, 0);
    EXPECT_TRUE(lineUps.failed.empty());
    EXPECT_EQ(lineUps.drawn.size(), 11u);
    for (const std::string& name : lineUps.drawn) {
        const QImage image = picture(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(1554, 208)) << name;
    }
    expectNothingTouched();
}

// A frame short of a pack entry is reported and not drawn; a pack that is no object gives no
// frame at all.
TEST_F(RenderStoryboard, AMissingEntryFailsItsFramesAndABadPackHasNone) {
    std::ifstream file(folder / "pack" / "pack.json");
    nlohmann::json pack = nlohmann::json::parse(file);
    pack.erase("vercel.live");
    std::ofstream(folder / "pack" / "pack.json") << pack.dump();
    const Ran lacking = run(QStringLiteral("VS06"));
    EXPECT_EQ(lacking.exitCode, 0);
    EXPECT_EQ(lacking.failed, std::set<std::string>{"VS06-live"});
    EXPECT_TRUE(lacking.drawn.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "out" / "VS06-live.png"));

    std::ofstream(folder / "pack" / "pack.json") << "[" << pack.dump() << "]";
    const Ran array = run(QStringLiteral("VS0"));
    EXPECT_EQ(array.exitCode, 0);
    EXPECT_TRUE(array.failed.empty());
    EXPECT_TRUE(array.drawn.empty());
}

// Without a pack the storyboard draws nothing and says, in one line on standard error, what is
// missing and where it was looked for; the nearest good case, the pack in place, draws and says
// nothing of the kind. A filter that picks other scenes draws them and does not mention it.
TEST_F(RenderStoryboard, WithoutAPackOneLineSaysWhatIsMissingAndWhere) {
    const std::filesystem::path pack = folder / "pack";
    const std::filesystem::path empty = folder / "empty";
    std::filesystem::create_directories(empty);
    std::filesystem::create_directories(folder / "folder-named-pack" / "pack.json");
    std::filesystem::create_directories(folder / "listed");
    std::ofstream(folder / "listed" / "pack.json") << "[1, 2]";
    const std::string drawnFrom = "render-gallery: The storyboard scenes are drawn from a promo pack, and ";
    struct Case {
        const char* what;
        std::optional<std::filesystem::path> promo;
        QString filter;
        std::string said;
        bool draws;
    };
    const std::vector<Case> cases = {
        {"no variable", std::nullopt, "VS", drawnFrom + "NIMBRIL_PROMO_DIR, which names its folder, is not set.\n",
         false},
        {"an empty folder", empty, "VS",
         drawnFrom + "there is no pack.json in " + empty.string() + " (NIMBRIL_PROMO_DIR).\n", false},
        {"a folder where the pack should be", folder / "folder-named-pack", "VS",
         drawnFrom + (folder / "folder-named-pack" / "pack.json").string() + " is not a regular file.\n", false},
        {"a pack that is no object", folder / "listed", "VS",
         drawnFrom + (folder / "listed" / "pack.json").string() + " is not a JSON object.\n", false},
        {"the pack", pack, "VS02", "", true},
        {"other scenes picked", empty, "V11-developer-open", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder / "out");
        const testing::RenderRun ran = testing::runProgram(
            folder.path(), {QStringLiteral("--render-gallery"), QStringLiteral("out"), c.filter},
            [&c](QProcessEnvironment& environment) {
                environment.remove(QStringLiteral("NIMBRIL_PROMO_DIR"));
                if (c.promo)
                    environment.insert(QStringLiteral("NIMBRIL_PROMO_DIR"), QString::fromStdString(c.promo->string()));
            });
        EXPECT_EQ(ran.exitCode, 0);
        // Qt's own notes about the test's environment aside.
        std::string said;
        std::istringstream err(ran.err);
        for (std::string line; std::getline(err, line);)
            if (line.rfind("QStandardPaths: ", 0) != 0) said += line + "\n";
        EXPECT_EQ(said, c.said);
        const bool drew = std::filesystem::exists(folder / "out") && !std::filesystem::is_empty(folder / "out");
        EXPECT_EQ(drew, c.draws);
    }
    expectNothingTouched();
}

}  // namespace render_storyboard_test
}  // namespace nimbril
