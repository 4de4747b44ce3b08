// The render switches as a person runs them: the nimbril program in a fresh folder, its output
// read back from standard output, standard error and the PNG files' pixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include <unistd.h>

#include <QColor>
#include <QImage>
#include <QProcess>

#include <cstdio>
#include <functional>
#include <set>
#include <sstream>
#include <vector>

#include "app/design/icon_tint_colors.h"
#include "app/design/notch_palette.h"
#include "app/design/tone.h"
#include "tests/app/render_run.h"
#include "tests/support/gallery_runs.h"
#include "tests/support/temp_folder.h"

namespace nimbril {
namespace render_modes_test {

using Ran = testing::RenderRun;

class RenderModes : public ::testing::Test {
protected:
    // Runs the program in the test's folder, with folders of its own there.
    Ran run(const QStringList& arguments) { return testing::runProgram(folder.path(), arguments); }

    QString path(const std::string& name) const { return QString::fromStdString((folder / name).string()); }

    std::string written(const std::string& file) const { return (folder / file).string(); }

    // The scenes a run reported, drawn or failed, by name.
    static std::set<std::string> reported(const Ran& run) {
        std::set<std::string> names;
        std::istringstream out(run.out);
        for (std::string line; std::getline(out, line);) {
            if (!line.empty()) names.insert(std::filesystem::path(line).stem().string());
        }
        std::istringstream err(run.err);
        for (std::string line; std::getline(err, line);) {
            if (line.rfind("failed: ", 0) == 0) names.insert(line.substr(8));
        }
        return names;
    }

    // One family of scenes drawn on its own: the run ends well, exactly the `pending` scenes print
    // "failed:", and each picture it names opens; `each` looks at it with its scene's name.
    void drawFamily(const std::string& filter, const std::set<std::string>& pending,
                    const std::function<void(const std::string& name, const QImage& image)>& each) {
        const Ran result = run({"--render-gallery", QString::fromStdString(filter), QString::fromStdString(filter)});
        EXPECT_EQ(result.exitCode, 0) << filter;
        std::set<std::string> failed;
        std::istringstream err(result.err);
        for (std::string line; std::getline(err, line);)
            if (line.rfind("failed: ", 0) == 0) failed.insert(line.substr(8));
        EXPECT_EQ(failed, pending) << filter;
        std::istringstream out(result.out);
        for (std::string line; std::getline(out, line);) {
            if (line.empty()) continue;
            const QImage image(QString::fromStdString(line));
            ASSERT_FALSE(image.isNull()) << line;
            each(std::filesystem::path(line).stem().string(), image);
        }
    }

    // A family of page scenes and how many pictures it draws.
    struct PageFamily {
        std::string filter;
        std::size_t drawn;
        std::set<std::string> pending;
    };
    // Each family drawn on its own, exactly as many pictures as it says, each at the gallery's
    // width and no taller than an open panel; `each`, when given, looks further at a picture.
    void drawPageFamilies(
        const std::vector<PageFamily>& families,
        const std::function<void(const PageFamily&, const std::string& name, const QImage&)>& each = {}) {
        for (const PageFamily& family : families) {
            std::size_t drawn = 0;
            ASSERT_NO_FATAL_FAILURE(
                drawFamily(family.filter, family.pending, [&](const std::string& name, const QImage& image) {
                    ++drawn;
                    EXPECT_EQ(image.width(), 1554) << name;
                    EXPECT_LE(image.height(), 1088) << name;
                    if (each) each(family, name, image);
                }));
            EXPECT_EQ(drawn, family.drawn) << family.filter;
        }
    }
    // A scene of a family carries the family's filter in its name.
    static void expectNamedForItsFamily(const PageFamily& family, const std::string& name) {
        EXPECT_NE(name.find(family.filter), std::string::npos) << name;
    }

    // The picture `file` of a gallery run of the scenes matching `filter` into "out"; none when the
    // run failed.
    QImage drawnScene(const QString& filter, const std::string& file) {
        const Ran result = run({"--render-gallery", "out", filter});
        EXPECT_EQ(result.exitCode, 0) << filter.toStdString() << ": " << result.err;
        return result.exitCode == 0 ? QImage(path("out/" + file + ".png")) : QImage();
    }

    // Nothing of the application's own files came into being.
    void expectNothingTouched() const {
        for (const char* untouched : {"home", "config", "data", "support"})
            EXPECT_FALSE(std::filesystem::exists(folder / untouched)) << untouched;
    }

    testing::TempFolder folder;
};

QColor gradientStart() { return QColor::fromRgbF(0.23f, 0.30f, 0.52f); }

bool near(const QColor& a, const QColor& b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The brightest pixel of a region, by the sum of its channels.
int brightest(const QImage& image, const QRect& region) {
    int best = 0;
    for (int y = region.top(); y <= region.bottom(); ++y) {
        for (int x = region.left(); x <= region.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            best = std::max(best, c.red() + c.green() + c.blue());
        }
    }
    return best;
}

// What a connect moment's card shows at its bottom, read from the picture (scale 2, the 560-pt
// stage at the top centre of 3024 pixels): the points between the last drawn line and the
// notch's bottom edge, and whether that line holds something at its start and at its end.
struct ConnectCardRows {
    double gapUnderContent = 0;
    bool lastRowStarts = false;
    bool lastRowEnds = false;
};
ConnectCardRows connectCardRows(const QImage& picture) {
    // The notch is black; under it the glow and the dimmed desktop are not.
    const int centre = picture.width() / 2;
    int bottom = picture.height() - 1;
    while (bottom > 0 && brightest(picture, QRect(centre, bottom, 1, 1)) > 9) --bottom;
    // Text and lines are white or grey; the glow round the corners is coloured.
    const int left = centre - 560 + 48, right = centre + 560 - 48;
    const auto inked = [&](int from, int to, int y) {
        for (int x = from; x < to; ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int high = std::max({c.red(), c.green(), c.blue()});
            if (high > 60 && high - std::min({c.red(), c.green(), c.blue()}) < 30) return true;
        }
        return false;
    };
    int last = bottom;
    while (last > 0 && !inked(left, right, last)) --last;
    ConnectCardRows rows;
    rows.gapUnderContent = (bottom - last) / 2.0;
    for (int y = last; y > last - 24; --y) {
        rows.lastRowStarts = rows.lastRowStarts || inked(left, left + 100, y);
        rows.lastRowEnds = rows.lastRowEnds || inked(right - 100, right, y);
    }
    return rows;
}

TEST_F(RenderModes, TheHiddenNotchIsDrawnOnTheGalleryStrip) {
    const Ran result = run({"--render-gallery", "out", "00-hidden"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, written("out/00-hidden.png") + "\n");
    expectNothingTouched();

    const QImage image(path("out/00-hidden.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(1554, 208));
    // Just under the menu bar at the left edge the desktop starts from its first colour; the bar
    // above it is darker.
    const QColor desktop = image.pixelColor(1, 2 * 32 + 2);
    EXPECT_TRUE(near(desktop, gradientStart(), 8)) << desktop.name().toStdString();
    const QColor bar = image.pixelColor(1, 2);
    EXPECT_LT(bar.red(), desktop.red());
    EXPECT_LT(bar.blue(), desktop.blue());
    // The notch and the hardware notch behind it are black at the top centre.
    EXPECT_EQ(image.pixelColor(777, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(777, 2 * 32 - 6), QColor(Qt::black));
    // The name label's corner holds light text on the darker desktop.
    const int backdrop = desktop.red() + desktop.green() + desktop.blue();
    EXPECT_GT(brightest(image, QRect(16, 208 - 16 - 28, 180, 28)), backdrop + 200);
    const QColor beside = image.pixelColor(700, 208 - 16 - 14);
    EXPECT_LT(brightest(image, QRect(600, 208 - 16 - 28, 180, 28)), beside.red() + beside.green() + beside.blue() + 40);
    // The housing spans the notch's width and more: black well off the centre too.
    EXPECT_EQ(image.pixelColor(777 - 2 * 90, 10), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(777 + 2 * 90, 10), QColor(Qt::black));

    // The same scene twice gives the same pixels.
    const Ran again = run({"--render-gallery", "again", "00-hidden"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_EQ(QImage(path("again/00-hidden.png")), image);
}

// A render pins its own formatting locale: on a machine in the bare C locale, or in German, money
// and counts read as the scenes were written, grouped as in US English.
TEST_F(RenderModes, TheMachinesLocaleDoesNotChangeARender) {
    const auto drawnIn = [&](const char* locale, const std::string& out) {
        const Ran result =
            testing::runProgram(folder.path(), {"--render-gallery", QString::fromStdString(out), "PK24-monitor-sale"},
                                [locale](QProcessEnvironment& environment) {
                                    for (const char* name : {"LC_ALL", "LC_NUMERIC", "LC_MONETARY", "LANG"})
                                        environment.insert(QString::fromLatin1(name), QString::fromLatin1(locale));
                                });
        EXPECT_EQ(result.exitCode, 0) << locale << ": " << result.err;
        return QImage(path(out + "/PK24-monitor-sale.png"));
    };
    const QImage us = drawnIn("en_US.UTF-8", "us");
    ASSERT_FALSE(us.isNull());
    for (const char* locale : {"C.UTF-8", "de_DE.UTF-8"}) EXPECT_EQ(drawnIn(locale, locale), us) << locale;
}

TEST_F(RenderModes, AnExternalDisplayHasNoHardwareNotch) {
    const Ran result = run({"--render-gallery", "out", "53-external"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const QImage image(path("out/53-external-hidden.png"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.width(), 1352);
    // Only the notch's own small shape is black: no housing reaches out beside it.
    EXPECT_EQ(image.pixelColor(676, 10), QColor(Qt::black));
    for (int side : {-1, 1}) {
        const QColor beside = image.pixelColor(676 + side * 2 * 40, 10);
        EXPECT_GT(beside.red() + beside.green() + beside.blue(), 60) << beside.name().toStdString();
    }
    EXPECT_TRUE(near(image.pixelColor(1, 2 * 24 + 2), gradientStart(), 8));
}

TEST_F(RenderModes, TheFilterIsACaseSensitivePartOfTheName) {
    const Ran none = run({"--render-gallery", "out", "Hidden"});
    EXPECT_EQ(none.exitCode, 0);
    EXPECT_EQ(none.out, "\n");
    const Ran empty = run({"--render-gallery", "out", ""});
    EXPECT_EQ(empty.out, "\n");
    EXPECT_TRUE(std::filesystem::is_empty(folder / "out"));
    const Ran hidden = run({"--render-gallery", "out", "hidden"});
    EXPECT_EQ(reported(hidden), (std::set<std::string>{"00-hidden", "53-external-hidden"}));
}

TEST_F(RenderModes, TheFirstSwitchOfTheFixedOrderWins) {
    const Ran gallery = run({"--render-settings", "settings", "--render-gallery", "g", "00-hidden"});
    EXPECT_EQ(gallery.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "g/00-hidden.png"));
    EXPECT_FALSE(std::filesystem::exists(folder / "settings"));

    // One value after the payload switch is not enough: the onboarding switch is next.
    const Ran onboarding = run({"--render-onboarding", "o", "", "F1", "--render-payloads", "cards.json"});
    EXPECT_EQ(onboarding.exitCode, 0);
    EXPECT_EQ(onboarding.out, written("o/F1-waking.png") + "\n") << onboarding.err;
    EXPECT_FALSE(std::filesystem::exists(folder / "cards.json"));
    expectNothingTouched();
}

TEST_F(RenderModes, APictureThatCannotBeWrittenIsReportedAsFailed) {
    folder.write("blocked", "a file where the folder should be");
    const Ran result = run({"--render-gallery", "blocked/out", "00-hidden"});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.out, "\n");
    EXPECT_NE(result.err.find("failed: 00-hidden\n"), std::string::npos) << result.err;
}

constexpr const char* kStat =
    R"({"id":"dev.nimbril.claude-code/one","title":"One","layout":"stat","data":{"value":1}})";
constexpr const char* kList =
    R"({"id":"ci/two","title":"Two","layout":"list","data":{"items":[{"id":"a","title":"A","state":"failure"}]}})";

TEST_F(RenderModes, EveryInputShapeGivesTwoScenesAndTwoPerPayload) {
    const std::string pair = std::string("[") + kStat + "," + kList + "]";
    const std::set<std::string> two = {"compact", "expanded-list", "peek-00", "hero-00", "peek-01", "hero-01"};
    struct Case {
        std::string file;
        std::set<std::string> scenes;
    };
    const std::vector<Case> cases = {
        {pair, two},
        {R"({"payloads":)" + pair + "}", two},
        {kStat, {"compact", "expanded-list", "peek-00", "hero-00"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        folder.write("cards.json", c.file);
        std::filesystem::remove_all(folder / "out");
        const Ran result = run({"--render-payloads", "cards.json", "out", "", "TEAL"});
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(reported(result), c.scenes) << result.out << result.err;
        EXPECT_EQ(result.out.back(), '\n');
    }
    expectNothingTouched();
}

TEST_F(RenderModes, AHandWrittenCardOfEveryLayoutIsDrawnOrReportedAsFailed) {
    const Ran result = run({"--render-payloads", QStringLiteral(EVERY_LAYOUT_JSON), "out"});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    std::set<std::string> expected = {"compact", "expanded-list"};
    for (int i = 0; i < 11; ++i) {
        const std::string index = (i < 10 ? "0" : "") + std::to_string(i);
        expected.insert("peek-" + index);
        expected.insert("hero-" + index);
    }
    EXPECT_EQ(reported(result), expected) << result.out << result.err;
}

TEST_F(RenderModes, AHundredAndOnePayloadsEndWithHero100) {
    std::string file = "[";
    for (int i = 0; i < 101; ++i)
        file += std::string(i ? "," : "") + R"({"id":"p)" + std::to_string(i) +
                R"(","title":"P","layout":"stat","data":{"value":1}})";
    folder.write("cards.json", file + "]");
    const Ran result = run({"--render-payloads", "cards.json", "out"});
    EXPECT_EQ(result.exitCode, 0);
    const std::set<std::string> names = reported(result);
    EXPECT_EQ(names.size(), 204u);
    EXPECT_TRUE(names.count("hero-100"));
    EXPECT_TRUE(names.count("peek-100"));
    EXPECT_TRUE(names.count("hero-99"));
    // The last scene reported, wherever it went, is the hundred-and-first hero.
    const std::string last = result.err.rfind("failed: ") != std::string::npos &&
                                     result.err.rfind("failed: hero-100") == result.err.rfind("failed: ")
                                 ? "hero-100"
                                 : std::filesystem::path(result.out.substr(result.out.rfind('/') + 1)).stem().string();
    EXPECT_EQ(last.substr(0, 8), "hero-100");
}

TEST_F(RenderModes, BadInputExitsOneAndWritesNothing) {
    struct Case {
        const char* what;
        std::optional<std::string> file;
        std::string reason;
        const char* path = "cards.json";
    };
    const auto stat = [](const std::string& title) {
        return R"({"id":"x","title":")" + title + R"(","layout":"stat","data":{"value":1}})";
    };
    const std::string tooLarge = "is larger than 1000000 bytes, the most the local API takes at once.";
    const std::vector<Case> cases = {
        // The system's reason said once, with one full stop.
        {"a missing file", std::nullopt,
         "render-payloads: The file cards.json could not be read: No such file or directory.\n"},
        {"text that is not JSON", std::string("{oops"), "parse error"},
        {"a number", std::string("42"), "list or an object"},
        {"payloads null", std::string(R"({"payloads":null})"), "payloads"},
        {"no payloads", std::string("[]"), "no payloads in cards.json"},
        {"a bad field", std::string(R"([{"id":"x","title":5,"layout":"stat","data":{"value":1}}])"), "[0].title"},
        // Numbers beyond a double's range, even where no field is read.
        {"1e400 under an unknown key",
         std::string(R"([{"id":"x","title":"X","layout":"stat","data":{"value":1},"extra":1e400}])"),
         "number overflow"},
        {"-1e400", std::string(R"([{"id":"x","title":"X","layout":"stat","data":{"value":-1e400}}])"),
         "number overflow"},
        {"a 330-digit integer", R"({"payloads":[],"n":)" + std::string(330, '7') + "}", "number overflow"},
        // Read no further than the local API would take, whatever never ends.
        {"a device without end", std::nullopt, "The file /dev/zero " + tooLarge, "/dev/zero"},
        {"one byte more than the API takes", std::string(1'000'001, ' '), "The file cards.json " + tooLarge},
        {"a title of 4,000,000 characters", "[" + stat(std::string(4'000'000, 'T')) + "]", tooLarge},
        // As the local API refuses it: no card larger than a card may be.
        {"a card over the limit of a card", "[" + stat(std::string(5000, 'T')) + "]",
         "render-payloads: the payload at [0] is over the 4096-byte limit of a card\n"},
        {"a wrapped card over the limit", R"({"payloads":[)" + stat("ok") + "," + stat(std::string(5000, 'T')) + "]}",
         "the payload at payloads[1] is over the 4096-byte limit"},
        {"a lone card over the limit", stat(std::string(5000, 'T')), "the payload is over the 4096-byte limit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(folder / "cards.json");
        if (c.file) folder.write("cards.json", *c.file);
        const Ran result = run({"--render-payloads", c.path, "out"});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.out, "");
        EXPECT_EQ(result.err.rfind("render-payloads: ", 0), 0u) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_FALSE(std::filesystem::exists(folder / "out"));
    }
    expectNothingTouched();
}

TEST_F(RenderModes, ManyCardsAreDrawnWithinTheMemoryOfAFew) {
    // One payload's scenes are made, drawn and let go at a time, and a still list makes the rows
    // it can show, not one a card: 100 cards take about 40 MB more than 2 on the sanitizer build,
    // where making every scene at once and a row for every card took 130 MB more (240 MB for 200).
    // 800 cards, the benchmark's file, take about 20 MB more than 100.
    const auto cards = [](int count) {
        std::string file = "[";
        for (int i = 0; i < count; ++i)
            file += std::string(i ? "," : "") + R"({"id":"bench/card-)" + std::to_string(i) + R"(","title":"Card )" +
                    std::to_string(i) + R"(","state":"running","layout":"stat","data":{"value":)" + std::to_string(i) +
                    R"(,"unit":"ms"}})";
        return file + "]";
    };
    folder.write("few.json", cards(2));
    folder.write("many.json", cards(100));
    // The sanitizer holds freed memory back up to a fixed amount, which the longer run alone would fill.
    const auto heldBackLittle = [](QProcessEnvironment& environment) {
        environment.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("detect_leaks=0:quarantine_size_mb=1"));
    };
    const Ran few = testing::runMeasured(folder.path(), {"--render-payloads", "few.json", "few"}, heldBackLittle);
    const Ran many = testing::runMeasured(folder.path(), {"--render-payloads", "many.json", "many"}, heldBackLittle);
    ASSERT_EQ(few.exitCode, 0) << few.err;
    ASSERT_EQ(many.exitCode, 0) << many.err;
    EXPECT_EQ(reported(many).size(), 202u);
    EXPECT_EQ(many.err.find("failed: "), std::string::npos) << many.err;
    const long grownMegabytes = (many.peakKilobytes - few.peakKilobytes) / 1024;
    EXPECT_LE(grownMegabytes, 80) << few.peakKilobytes / 1024 << " MB for 2 cards, " << many.peakKilobytes / 1024
                                  << " MB for 100";

    // The list still shows rows down to the panel's bottom edge, as the whole list would.
    const QImage list(path("many/expanded-list.png"));
    ASSERT_FALSE(list.isNull());
    int bottom = list.height() - 1;
    while (bottom > 0 && list.pixelColor(list.width() / 2, bottom) != QColor(Qt::black)) --bottom;
    ASSERT_GT(bottom, 200);
    EXPECT_GT(brightest(list, QRect(300, bottom - 160, 900, 120)), 600)
        << "no row near the panel's bottom at " << bottom;
}

TEST_F(RenderModes, EchoedProducerTextCannotSteerTheTerminal) {
    folder.write("cards.json",
                 "[{\"id\":\"x\",\"title\":\"X\",\"state\":\"\\u001b[2Jgone\",\"layout\":\"stat\","
                 "\"data\":{\"value\":1}}]");
    const Ran result = run({"--render-payloads", "cards.json", "out"});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("\\x1B[2Jgone"), std::string::npos) << result.err;
}

}  // namespace render_modes_test
}  // namespace nimbril

namespace nimbril {
namespace render_modes_test {

// Whether some pixel of `region` comes within `tolerance` of `colour` on every channel.
bool holds(const QImage& image, const QRect& region, const QColor& colour, int tolerance) {
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            if (near(image.pixelColor(x, y), colour, tolerance)) return true;
    return false;
}

// A colour of the design drawn on the black notch.
QColor onBlack(const Rgba& colour) {
    return QColor::fromRgbF(float(colour.red * colour.opacity), float(colour.green * colour.opacity),
                            float(colour.blue * colour.opacity));
}

// One run per family of card scenes: each scene is drawn at the gallery's sizes, and the scenes
// that print "failed:" are exactly the ones still waiting for their views.
struct CardFamily {
    std::string filter;
    std::size_t atLeast;
    std::set<std::string> pending;
    // The editor's notch grows to 720 pt of content under its band, taller than an open panel.
    int maxHeight = 1088;
};

const CardFamily kCardFamilies[] = {{"PK", 17, {}},
                                    {"progress", 24, {}},
                                    {"session", 12, {}},
                                    {"list", 29, {}},
                                    {"pipeline", 12, {}},
                                    {"P9", 11, {}},
                                    {"score", 19, {}},
                                    {"countdown", 17, {}},
                                    {"-nowplaying-", 8, {}},
                                    {"-calendar-", 16, {}},
                                    {"-weather-", 15, {}},
                                    {"-battery-", 8, {}},
                                    {"-system-", 10, {}},
                                    {"A6", 4, {}},
                                    {"-usage-", 33, {}},
                                    {"-month-", 22, {}},
                                    {"-timer-", 56, {}},
                                    {"-clock-", 8, {}},
                                    {"-shortcuts-", 25, {}},
                                    {"keepawake", 26, {}},
                                    {"sound", 17, {}},
                                    {"W", 33, {}},
                                    {"clipboard", 23, {}},
                                    {"Y", 10, {}},
                                    {"L7", 7, {}},
                                    {"L8", 10, {}},
                                    // The layout editor's scenes, All Tools and the pet's scenes; the editor's
                                    // places scroll within 644 pt, under them the dock and the footer.
                                    {"L9", 24, {}, 1520}};

class RenderCardFamily : public RenderModes, public ::testing::WithParamInterface<CardFamily> {};

TEST_P(RenderCardFamily, DrawsItsScenesAtTheGallerysSizes) {
    const CardFamily& c = GetParam();
    std::size_t drawn = 0;
    ASSERT_NO_FATAL_FAILURE(drawFamily(c.filter, c.pending, [&](const std::string& name, const QImage& image) {
        ++drawn;
        EXPECT_NE(name.find(c.filter), std::string::npos) << name;
        const bool monitor = name.rfind("PK23", 0) == 0 || name.rfind("PK24", 0) == 0;
        EXPECT_EQ(image.width(), monitor ? 1352 : 1554) << name;
        if (name.find("-compact-") != std::string::npos) {
            EXPECT_EQ(image.height(), 208) << name;
        }
        EXPECT_LE(image.height(), c.maxHeight) << name;
    }));
    EXPECT_GE(drawn, c.atLeast) << c.filter;
}

// A test a family, so they run side by side and each stays short.
INSTANTIATE_TEST_SUITE_P(EachCardFamily, RenderCardFamily, ::testing::ValuesIn(kCardFamilies),
                         [](const ::testing::TestParamInfo<CardFamily>& info) {
                             std::string name;
                             for (char c : info.param.filter)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

// One run per family of tool scenes, at the gallery's sizes, every scene drawn: a surface tool's
// scene with its live surface, still.
TEST_F(RenderModes, EachToolFamilyDrawsItsScenes) {
    ASSERT_NO_FATAL_FAILURE(drawPageFamilies({{"E00", 1, {}},
                                              {"-color-", 7, {}},
                                              {"-contrast-", 6, {}},
                                              {"-qr-", 7, {}},
                                              {"-aspect-", 6, {}},
                                              {"-lorem-", 3, {}},
                                              {"-password-", 4, {}},
                                              {"-units-", 12, {}},
                                              {"-http-", 7, {}},
                                              // The clipboard's JSON row matches too.
                                              {"-json-", 7, {}},
                                              {"-jwt-", 3, {}},
                                              {"-encode-", 4, {}},
                                              {"-hash-", 3, {}},
                                              {"-uuid-", 2, {}},
                                              {"-timestamp-", 4, {}},
                                              {"-regex-", 3, {}},
                                              {"-cron-", 4, {}},
                                              // The prompter's form and its paused surface; the mirror's message.
                                              {"Q1x", 2, {}},
                                              {"Q2x", 1, {}},
                                              {"X10", 1, {}},
                                              {"npm", 7, {}}},
                                             [](const PageFamily& family, const std::string& name, const QImage&) {
                                                 expectNamedForItsFamily(family, name);
                                             }));

    // The violet of the colour's swatch, the tones of the HTTP answers, the code's modules.
    const QImage violet(path("-color-/E11-color-violet.png"));
    EXPECT_TRUE(holds(violet, QRect(300, 320, 40, 40), QColor(0x7C, 0x3A, 0xED), 3));
    const QImage created(path("-http-/D11-http-created.png"));
    EXPECT_TRUE(holds(created, QRect(250, 630, 400, 30), onBlack(color(Tone::Positive)), 8));
    EXPECT_FALSE(holds(created, QRect(250, 630, 400, 30), onBlack(color(Tone::Critical)), 8));
    const QImage refused(path("-http-/D13-http-connection-refused.png"));
    EXPECT_TRUE(holds(refused, QRect(240, 515, 700, 40), onBlack(color(Tone::Critical)), 8));
    EXPECT_FALSE(holds(refused, QRect(240, 515, 700, 40), onBlack(color(Tone::Positive)), 8));
    const QImage code(path("-qr-/E30-qr-link.png"));
    int dark = 0, light = 0;
    for (int y = 380; y < 620; ++y)
        for (int x = 265; x < 505; ++x) {
            const QColor pixel = code.pixelColor(x, y);
            if (near(pixel, Qt::black, 10)) ++dark;
            if (near(pixel, Qt::white, 10)) ++light;
        }
    EXPECT_GT(dark, 240 * 240 / 5);
    EXPECT_GT(light, 240 * 240 / 5);

    // The mirror's message panel fills the page 230 points down, its "Allow Camera" button
    // under the message; the stage shows below it.
    const QImage mirror(path("Q2x/Q2x-mirror-allow.png"));
    const QColor fill = onBlack(NotchPalette::fill);
    EXPECT_TRUE(holds(mirror, QRect(260, 90, 200, 20), fill, 3));
    EXPECT_TRUE(holds(mirror, QRect(260, 510, 200, 20), fill, 3));
    EXPECT_FALSE(holds(mirror, QRect(260, 550, 200, 10), fill, 3));
    EXPECT_TRUE(holds(mirror, QRect(550, 300, 450, 30), onBlack(NotchPalette::secondary), 8));
    EXPECT_TRUE(holds(mirror, QRect(700, 355, 150, 30), onBlack(NotchPalette::primary), 8));
    // The prompter's script in large type across the page and the play glyph under it; no form
    // field where the form's picture has its script field.
    const QImage rolling(path("Q1x/Q1x-teleprompter-rolling.png"));
    EXPECT_TRUE(holds(rolling, QRect(330, 165, 890, 40), onBlack(NotchPalette::primary), 8));
    EXPECT_TRUE(holds(rolling, QRect(395, 410, 30, 30), onBlack(NotchPalette::primary), 8));
    EXPECT_FALSE(holds(rolling, QRect(250, 90, 40, 200), fill, 3));
    const QImage form(path("Q1x/Q1x-teleprompter-script.png"));
    EXPECT_TRUE(holds(form, QRect(250, 90, 40, 200), fill, 3));
}

// The file tools' scenes on real samples, one run per family, the drop page's included.
TEST_F(RenderModes, EachFileFamilyDrawsItsScenesOnRealSamples) {
    ASSERT_NO_FATAL_FAILURE(
        drawPageFamilies({{"F1", 7, {}}, {"F2", 4, {}}, {"F3", 6, {}}, {"F5", 10, {}}, {"F6", 2, {}}}));
    // The first thumbnail of the converted photos is the sunset: its sun, whose full red the grain
    // wraps round (grain is added modulo 256), and its dark hill.
    const QImage converted(path("F1/F11-image-converted.png"));
    EXPECT_TRUE(holds(converted, QRect(255, 90, 70, 70), QColor(27, 234, 172), 14));
    EXPECT_TRUE(holds(converted, QRect(255, 90, 70, 70), QColor(0x2E, 0x26, 0x3A), 14));
    // Every sample stays in the gallery's own folder of the run's temporary folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder / "tmp"))
        EXPECT_EQ(entry.path().filename().string().rfind("nimbril-gallery-", 0) == 0 ||
                      entry.path().filename().string().rfind("runtime-", 0) == 0,
                  true)
            << entry.path();
}

// The shelf's scenes and the other cards on copies of the real samples: every scene draws (the
// drop page's among them), and the photo is the sunset in the shelf's tile and the clipboard's row.
TEST_F(RenderModes, TheShelfAndTheOtherCardsDrawOnRealSamples) {
    ASSERT_NO_FATAL_FAILURE(
        drawPageFamilies({{"H", 18, {}}, {"W7x", 2, {}}, {"C3x-clipboard-history-open-history", 1, {}}},
                         [](const PageFamily& family, const std::string& name, const QImage& image) {
                             expectNamedForItsFamily(family, name);
                             if (name == "H01-shelf-ear") {
                                 EXPECT_EQ(image.height(), 208);
                             }
                         }));
    // The sunset's sun (its red wrapped round by the grain) and dark hill in the eight-file tile's
    // first thumbnail and in the clipboard's image row.
    const QImage tile(path("H/H2x-shelf-tile-many.png"));
    EXPECT_TRUE(holds(tile, QRect(255, 140, 65, 60), QColor(27, 234, 172), 14));
    EXPECT_TRUE(holds(tile, QRect(255, 140, 65, 60), QColor(0x2E, 0x26, 0x3A), 14));
    const QImage clips(path("C3x-clipboard-history-open-history/C3x-clipboard-history-open-history.png"));
    EXPECT_TRUE(holds(clips, QRect(255, 262, 55, 55), QColor(27, 234, 172), 14));
    EXPECT_TRUE(holds(clips, QRect(255, 262, 55, 55), QColor(0x2E, 0x26, 0x3A), 14));
    // A tile's second thumbnail is the screenshot, not the photo again.
    EXPECT_FALSE(holds(tile, QRect(326, 146, 48, 48), QColor(0x2E, 0x26, 0x3A), 14));
}

// The peek's source icon takes the tint the layout gives the source.
TEST_F(RenderModes, EachPeekTintColoursThePeeksIcon) {
    const Ran result = run({"--render-gallery", "out", "-colour-"});
    ASSERT_EQ(result.exitCode, 0);
    for (std::size_t i = 0; i < allIconTints.size(); ++i) {
        const IconTint tint = allIconTints[i];
        char name[64];
        std::snprintf(name, sizeof name, "out/PK%02zu-colour-%s.png", i, std::string(nimbril::name(tint)).c_str());
        const QImage image(path(name));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_TRUE(holds(image, QRect(228, 14, 44, 40), onBlack(color(tint)), 14)) << name;
        // The next tint's colour is not what the icon shows (the neighbouring tints differ).
        const IconTint other = allIconTints[(i + 3) % allIconTints.size()];
        EXPECT_FALSE(holds(image, QRect(228, 14, 44, 40), onBlack(color(other)), 6)) << name;
    }
}

// Still pictures show what their cards and sessions hold: the second deploy's failed tile beside
// the first one's (each deploy a card of its own), and a running tool's progress row with its bar.
TEST_F(RenderModes, AStillSceneDrawsEveryCardAndARunsProgress) {
    const QImage tiles = drawnScene("L89-tiles-states", "L89-tiles-states");
    ASSERT_FALSE(tiles.isNull());
    // The third tile's failure mark, red, where only black stood while the two deploys were one.
    EXPECT_TRUE(holds(tiles, QRect(973, 255, 30, 30), QColor(255, 99, 92), 12));
    const QImage running = drawnScene("F16-image-many-files", "F16-image-many-files");
    ASSERT_FALSE(running.isNull());
    // The bar's filled part (44 %), light, under the file's name, where the buttons' row stood while
    // still renders hid the progress.
    for (int x : {300, 450, 600}) EXPECT_TRUE(near(running.pixelColor(x, 478), QColor(241, 241, 241), 10)) << x;
    for (int x : {800, 1000}) EXPECT_TRUE(near(running.pixelColor(x, 478), QColor(18, 18, 18), 10)) << x;
}

// The weather chip takes the yellow its layout gives it; the media hero shows the sample cover.
TEST_F(RenderModes, TheLayoutsTintAndTheSampleCoverAreDrawn) {
    const Ran result = run({"--render-gallery", "out", "L8"});
    ASSERT_EQ(result.exitCode, 0);
    const QImage ears = drawnScene("L72-ears-styles", "L72-ears-styles");
    ASSERT_FALSE(ears.isNull());
    // The right ear's weather icon.
    EXPECT_TRUE(holds(ears, QRect(970, 14, 50, 36), onBlack(color(IconTint::Yellow)), 14));
    const QImage hero(path("out/L83-panel-media-hero.png"));
    ASSERT_FALSE(hero.isNull());
    // The cover runs from its blue top corner to its salmon bottom one.
    EXPECT_TRUE(holds(hero, QRect(246, 82, 20, 20), QColor::fromRgbF(0.17f, 0.24f, 0.85f), 40));
    EXPECT_TRUE(holds(hero, QRect(334, 170, 20, 20), QColor::fromRgbF(0.98f, 0.63f, 0.52f), 40));
}

// The sample cover drawn from colour set A, from its deep blue corner to its orange one, and the
// attention mark of a battery alert's peek.
TEST_F(RenderModes, TheAmbientCoverAndAttentionMarkAreDrawn) {
    const QImage hero = drawnScene("A1", "A13-nowplaying-hero");
    ASSERT_FALSE(hero.isNull());
    EXPECT_TRUE(holds(hero, QRect(246, 82, 20, 20), QColor::fromRgbF(0.10f, 0.12f, 0.34f), 30));
    EXPECT_TRUE(holds(hero, QRect(334, 170, 20, 20), QColor::fromRgbF(0.98f, 0.55f, 0.36f), 30));
    // Not the placeholder: no grey where the cover's corners are.
    EXPECT_FALSE(holds(hero, QRect(246, 82, 20, 20), QColor(72, 72, 74), 10));
    const QImage alert = drawnScene("A42", "A42-battery-critical-peek");
    ASSERT_FALSE(alert.isNull());
    EXPECT_TRUE(holds(alert, QRect(1150, 16, 60, 32), QColor::fromRgbF(1.0f, 0.73f, 0.2f), 10));
}

// A plan card past its warning fraction marks its ear chip in the warning amber.
TEST_F(RenderModes, AUsageWarningChipIsAmber) {
    const QImage ear = drawnScene("U12", "U12-usage-ear-warning");
    ASSERT_FALSE(ear.isNull());
    EXPECT_TRUE(holds(ear, QRect(900, 0, 400, 64), QColor::fromRgbF(1.0f, 0.73f, 0.2f), 10));
}

// Today's day in the month grid sits on the tinted circle, wherever in the grid today falls.
TEST_F(RenderModes, TheMonthCardCirclesToday) {
    const QImage card = drawnScene("M2x-month-card", "M2x-month-card");
    ASSERT_FALSE(card.isNull());
    EXPECT_TRUE(holds(card, QRect(250, 320, 350, 210), onBlack(color(IconTint::Indigo)), 12));
}

// An imminent meeting's ring is drawn in the warning amber.
TEST_F(RenderModes, AnImminentCountdownsRingIsAmber) {
    const QImage image = drawnScene("72-hero-countdown-imminent", "72-hero-countdown-imminent");
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(holds(image, QRect(1210, 200, 115, 115), QColor::fromRgbF(1.0f, 0.73f, 0.2f), 10));
    // The calendar's own red is not what the ring shows.
    EXPECT_FALSE(holds(image, QRect(1210, 200, 115, 115), onBlack(color(IconTint::Red)), 10));
}

// A finished focus session peeks with the timer's orange icon; the running session's chip shows
// its time left in the ear.
TEST_F(RenderModes, TheTimersPeekIsOrange) {
    const QImage peek = drawnScene("T40", "T40-timer-peek-focus-done");
    ASSERT_FALSE(peek.isNull());
    EXPECT_TRUE(holds(peek, QRect(232, 16, 36, 36), onBlack(color(IconTint::Orange)), 14));
    EXPECT_FALSE(holds(peek, QRect(232, 16, 36, 36), onBlack(color(IconTint::Blue)), 14));
}

// An open checklist marks its done entries with the filled mark, its open ones with a ring.
TEST_F(RenderModes, AnOpenChecklistMarksItsDoneEntries) {
    const Ran result = run({"--render-gallery", "out", "W3x-checklist-open"});
    ASSERT_EQ(result.exitCode, 0);
    const QImage open(path("out/W3x-checklist-open.png"));
    const QImage longList(path("out/W3x-checklist-open-long.png"));
    ASSERT_FALSE(open.isNull());
    ASSERT_FALSE(longList.isNull());
    // The first entry: done in the sample list, open in the long one.
    EXPECT_TRUE(holds(open, QRect(262, 96, 26, 26), QColor(240, 240, 240), 6));
    EXPECT_FALSE(holds(longList, QRect(262, 96, 26, 26), QColor(240, 240, 240), 30));
}

// Every settings picture, in the order drawn: each scenario light, then dark.
std::vector<std::string> settingsPictures() {
    std::vector<std::string> names;
    for (const char* scenario : {"settings-01-general",
                                 "settings-02-extensions",
                                 "settings-03-extensions-empty",
                                 "settings-02b-extensions-needs-setup",
                                 "settings-02c-extensions-crashed",
                                 "settings-02d-extensions-accounts",
                                 "settings-02f-extensions-who-sees-what",
                                 "settings-02g-extensions-stocks-watchlist",
                                 "settings-02e-extensions-browse",
                                 "settings-04-agents",
                                 "settings-04b-agents-awaiting-event",
                                 "settings-06-webhooks",
                                 "settings-06c-command-line-linked",
                                 "settings-06d-command-line-taken",
                                 "settings-06b-feedback",
                                 "settings-07-about",
                                 "settings-07b-about-updates",
                                 "settings-08-connect-review-diff",
                                 "settings-08b-connect-review-fallback",
                                 "settings-08c-questions-review",
                                 "settings-10-pip-look",
                                 "settings-09-custom-vesk-editor",
                                 "settings-11-install-review-access"}) {
        names.push_back(std::string(scenario) + "-light");
        names.push_back(std::string(scenario) + "-dark");
    }
    return names;
}

TEST_F(RenderModes, TheSettingsGalleryDrawsThePanesItHasInBothAppearancesAndFailsTheRest) {
    const Ran result = run({"--render-settings", "out"});
    EXPECT_EQ(result.exitCode, 0);
    const std::set<std::string> drawnScenarios{"settings-01-general",
                                               "settings-02-extensions",
                                               "settings-03-extensions-empty",
                                               "settings-02b-extensions-needs-setup",
                                               "settings-02c-extensions-crashed",
                                               "settings-02d-extensions-accounts",
                                               "settings-02f-extensions-who-sees-what",
                                               "settings-02g-extensions-stocks-watchlist",
                                               "settings-04-agents",
                                               "settings-04b-agents-awaiting-event",
                                               "settings-06-webhooks",
                                               "settings-06c-command-line-linked",
                                               "settings-06d-command-line-taken",
                                               "settings-06b-feedback",
                                               "settings-08-connect-review-diff",
                                               "settings-08b-connect-review-fallback",
                                               "settings-08c-questions-review",
                                               "settings-07-about",
                                               "settings-07b-about-updates",
                                               "settings-11-install-review-access",
                                               "settings-02e-extensions-browse",
                                               "settings-10-pip-look",
                                               "settings-09-custom-vesk-editor"};
    const std::vector<std::string> all = settingsPictures();
    ASSERT_EQ(all.size(), 46u);
    std::string listed;
    for (const std::string& picture : all) {
        const std::string scenario = picture.substr(0, picture.rfind('-'));
        if (drawnScenarios.count(scenario)) {
            listed += written("out/" + picture + ".png") + "\n";
            EXPECT_EQ(result.err.find("failed: " + picture + "\n"), std::string::npos) << picture;
        } else {
            EXPECT_NE(result.err.find("failed: " + picture + "\n"), std::string::npos) << picture;
        }
    }
    EXPECT_EQ(result.out, listed);
    EXPECT_EQ(reported(result), std::set<std::string>(all.begin(), all.end()));
    // The sheets are drawn at their own size, twice the points.
    EXPECT_EQ(QImage(path("out/settings-08-connect-review-diff-light.png")).size(), QSize(1040, 920));
    EXPECT_EQ(QImage(path("out/settings-11-install-review-access-light.png")).size(), QSize(880, 1120));
    EXPECT_EQ(QImage(path("out/settings-02e-extensions-browse-light.png")).size(), QSize(1520, 1000));
    EXPECT_EQ(QImage(path("out/settings-10-pip-look-light.png")).size(), QSize(1280, 1640));
    EXPECT_EQ(QImage(path("out/settings-09-custom-vesk-editor-dark.png")).size(), QSize(920, 1240));
    // The pet look: the selected form tile (Cat) is outlined in the accent, the unselected Blob
    // beside it is not.
    const QImage pip(path("out/settings-10-pip-look-light.png"));
    EXPECT_TRUE(near(pip.pixelColor(233, 490), QColor(0x00, 0x7a, 0xff), 2))
        << pip.pixelColor(233, 490).name().toStdString();
    EXPECT_TRUE(near(pip.pixelColor(386, 490), QColor(0x00, 0x7a, 0xff), 2));
    EXPECT_FALSE(near(pip.pixelColor(66, 490), QColor(0x00, 0x7a, 0xff), 40))
        << pip.pixelColor(66, 490).name().toStdString();

    // Codex has no plan yet: its review is "Connect Codex" with the explanation only, no orange
    // error line anywhere (the words are the review's own, tested with the samples).
    for (const char* variant : {"light", "dark"}) {
        const QImage fallback(path(std::string("out/settings-08b-connect-review-fallback-") + variant + ".png"));
        ASSERT_EQ(fallback.size(), QSize(1040, 920)) << variant;
        int orange = 0;
        for (int y = 0; y < fallback.height(); ++y)
            for (int x = 0; x < fallback.width(); ++x)
                if (near(fallback.pixelColor(x, y), QColor(0xe8, 0x89, 0x0c), 24)) ++orange;
        EXPECT_EQ(orange, 0) << variant;
    }

    // The browser lists the directory's three samples, the first chosen: its row is tinted in
    // the accent, the empty space under the list is not.
    for (const char* variant : {"light", "dark"}) {
        const QImage browse(path(std::string("out/settings-02e-extensions-browse-") + variant + ".png"));
        const QColor chosen = browse.pixelColor(300, 160);
        const QColor below = browse.pixelColor(300, 500);
        EXPECT_GT(chosen.blue() - chosen.red(), 20) << variant << " " << chosen.name().toStdString();
        EXPECT_LT(std::abs(below.blue() - below.red()), 6) << variant << " " << below.name().toStdString();
    }

    const QImage light(path("out/settings-01-general-light.png"));
    const QImage dark(path("out/settings-01-general-dark.png"));
    ASSERT_FALSE(light.isNull());
    ASSERT_FALSE(dark.isNull());
    // Twice the points.
    EXPECT_EQ(light.size(), QSize(1720, 1680));
    EXPECT_EQ(dark.size(), QSize(1720, 1680));
    // An empty spot of the pane below its last row: the window's background.
    const QColor lightBackground = light.pixelColor(1200, 1600);
    const QColor darkBackground = dark.pixelColor(1200, 1600);
    EXPECT_GT(lightBackground.lightness(), 200) << lightBackground.name().toStdString();
    EXPECT_LT(darkBackground.lightness(), 60) << darkBackground.name().toStdString();
    // The selected sidebar row, right of its title: the accent of each appearance.
    EXPECT_TRUE(near(light.pixelColor(320, 54), QColor(0x00, 0x7a, 0xff), 2))
        << light.pixelColor(320, 54).name().toStdString();
    EXPECT_TRUE(near(dark.pixelColor(320, 54), QColor(0x0a, 0x84, 0xff), 2))
        << dark.pixelColor(320, 54).name().toStdString();

    // The Feedback pane: its sidebar row in the accent, its form's groups on cards lighter than
    // the window in the light appearance and darker in the dark one.
    struct Look {
        const char* picture;
        QColor accent;
        bool cardsLighter;
    };
    for (const Look& look : {Look{"out/settings-06b-feedback-light.png", QColor(0x00, 0x7a, 0xff), true},
                             Look{"out/settings-06b-feedback-dark.png", QColor(0x0a, 0x84, 0xff), false}}) {
        const QImage feedback(path(look.picture));
        ASSERT_EQ(feedback.size(), QSize(1720, 1680)) << look.picture;
        EXPECT_TRUE(near(feedback.pixelColor(320, 308), look.accent, 2))
            << look.picture << " " << feedback.pixelColor(320, 308).name().toStdString();
        const int card = feedback.pixelColor(1200, 769).lightness();
        const int window = feedback.pixelColor(1200, 1600).lightness();
        EXPECT_EQ(card > window, look.cardsLighter) << look.picture << " " << card << " " << window;
        EXPECT_NE(card, window) << look.picture;
    }
    expectNothingTouched();
}

TEST_F(RenderModes, TheSettingsGalleryFolderDefaultsAndUnwritablePicturesFail) {
    const Ran plain = run({"--render-settings"});
    EXPECT_EQ(plain.exitCode, 0);
    EXPECT_TRUE(std::filesystem::exists(folder / "settings-gallery/settings-01-general-dark.png"));

    folder.write("blocked", "a file where the folder should be");
    const Ran blocked = run({"--render-settings", "blocked/out"});
    EXPECT_EQ(blocked.exitCode, 0);
    EXPECT_EQ(blocked.out, "\n");
    EXPECT_NE(blocked.err.find("failed: settings-01-general-light\nfailed: settings-01-general-dark\n"),
              std::string::npos)
        << blocked.err;
    expectNothingTouched();
}

// The search page over one board: the seven scenes at the gallery's width, none pending; typing
// grows the page, and moving the selection changes the result list and nothing above it.
TEST_F(RenderModes, TheSearchScenesDrawThePageAndMoveOnlyTheSelection) {
    const Ran result = run({"--render-gallery", "search", "-search-"});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err.find("failed: "), std::string::npos) << result.err;
    const std::string names[] = {"Q1-search-empty", "Q2-search-re",      "Q3-search-keyboard", "Q4-search-pause",
                                 "Q5-search-clock", "Q6-search-nothing", "Q7-search-directory"};
    const std::set<std::string> drawn = reported(result);
    for (const std::string& name : names) {
        EXPECT_EQ(drawn.count(name), 1u) << name;
        const QImage image(path("search/" + name + ".png"));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), 1554) << name;
        EXPECT_LE(image.height(), 1088) << name;
    }
    const QImage empty(path("search/Q1-search-empty.png"));
    const QImage typed(path("search/Q2-search-re.png"));
    const QImage keyboard(path("search/Q3-search-keyboard.png"));
    EXPECT_LT(empty.height(), typed.height());
    ASSERT_EQ(typed.size(), keyboard.size());
    // The header and the field above the results are the same picture; the list is not.
    EXPECT_EQ(typed.copy(0, 0, typed.width(), 150), keyboard.copy(0, 0, keyboard.width(), 150));
    EXPECT_NE(typed.copy(240, 160, 1080, 380), keyboard.copy(240, 160, 1080, 380));
}

// The promotional scenes without a pack: all eleven drawn at the gallery's sizes, closed notches
// at the compact height, and the asking agent's Approve button in the agent's orange.
TEST_F(RenderModes, ThePromoScenesDrawWithoutAPack) {
    const Ran result = run({"--render-gallery", "promo", "V"});
    ASSERT_EQ(result.exitCode, 0);
    EXPECT_EQ(result.err.find("failed: "), std::string::npos) << result.err;
    const std::string names[] = {"V10-developer",     "V11-developer-open", "V12-developer-asks", "V20-designer",
                                 "V21-designer-open", "V30-founder",        "V31-founder-open",   "V32-founder-shipped",
                                 "V40-everyday",      "V41-everyday-open",  "V50-markets"};
    const std::set<std::string> drawn = reported(result);
    EXPECT_EQ(drawn, std::set<std::string>(std::begin(names), std::end(names)));
    for (const std::string& name : names) {
        const QImage image(path("promo/" + name + ".png"));
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.width(), 1554) << name;
        EXPECT_LE(image.height(), 1088) << name;
        const bool closed = name == "V10-developer" || name == "V20-designer" || name == "V30-founder" ||
                            name == "V40-everyday" || name == "V50-markets";
        if (closed) {
            EXPECT_EQ(image.height(), 208) << name;
        } else {
            EXPECT_GT(image.height(), 208) << name;
        }
    }
    const QImage asks(path("promo/V12-developer-asks.png"));
    EXPECT_TRUE(holds(asks, QRect(1150, 130, 200, 40), onBlack(fill(IconTint::Orange)), 8));
    EXPECT_FALSE(holds(asks, QRect(1150, 130, 200, 40), onBlack(fill(IconTint::Green)), 8));
    // The copies the open designer's shelf drew were made in the run's own folder for that scene,
    // and went with it when the run ended.
    EXPECT_EQ(testing::leftByRuns(folder / "tmp"), std::vector<std::string>{});
    EXPECT_TRUE(std::filesystem::exists(folder / "tmp"));
    expectNothingTouched();
}

// The onboarding's moments on the desktop, 1512 × 640 points at scale 2: dimmed by half while the
// stage shows, not at the last beat, where the notch sits in its ears.
TEST_F(RenderModes, TheOnboardingMomentsAreDrawnOnADimmedDesktop) {
    const Ran first = run({"--render-onboarding", "", "", "F1"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_EQ(first.out, written("F1-waking.png") + "\n") << "an empty folder is the current one: " << first.err;

    const Ran run2 = run({"--render-onboarding", "onboarding", "", "F9"});
    EXPECT_EQ(reported(run2), (std::set<std::string>{"F9-try"})) << run2.err;
    EXPECT_EQ(run2.err.find("failed:"), std::string::npos) << run2.err;
    const QImage waking(path("F1-waking.png"));
    const QImage tryIt(path("onboarding/F9-try.png"));
    ASSERT_EQ(waking.size(), QSize(3024, 1280));
    ASSERT_EQ(tryIt.size(), QSize(3024, 1280));
    // The gradient's corner halved by the dim, and whole at the last beat.
    const QColor dimmed = waking.pixelColor(20, 1260);
    const QColor whole = tryIt.pixelColor(20, 1260);
    EXPECT_NEAR(dimmed.red(), whole.red() / 2, 3);
    EXPECT_NEAR(dimmed.green(), whole.green() / 2, 3);
    EXPECT_NEAR(dimmed.blue(), whole.blue() / 2, 3);
    // The stage is wider than the closed notch; at the last beat only the ears show.
    EXPECT_LT(brightest(waking, QRect(1512 - 20, 10, 40, 40)), 40) << "the notch is black at the top centre";
    // The hatch's tint is drawn at random when an onboarding starts: a render draws it the same
    // on every run.
    const Ran again = run({"--render-onboarding", "again", "", "F9"});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_TRUE(testing::readText(folder / "again/F9-try.png") == testing::readText(folder / "onboarding/F9-try.png"))
        << "two renders of F9-try differ";
    expectNothingTouched();
}

TEST_F(RenderModes, TheOnboardingFilterPicksMomentsByCaseSensitiveName) {
    // Without arguments every moment is drawn, or reported as failed, into "onboarding-gallery".
    const Ran all = run({"--render-onboarding"});
    EXPECT_EQ(reported(all).size(), 20u) << all.err;
    EXPECT_TRUE(std::filesystem::exists(folder / "onboarding-gallery/F2-hello.png")) << all.err;
    // Each connect card is drawn whole at its measured height: the notch ends 18 pt under the
    // footer, whose row holds "Skip for Now" at its start and the waiting line at its end.
    int connects = 0;
    for (const std::string& name : reported(all)) {
        if (name.find("-connect-") == std::string::npos) continue;
        ++connects;
        const QImage picture(path("onboarding-gallery/" + name + ".png"));
        ASSERT_EQ(picture.size(), QSize(3024, 1280)) << name;
        const ConnectCardRows rows = connectCardRows(picture);
        EXPECT_GE(rows.gapUnderContent, 18) << name << ": the footer is cut";
        EXPECT_LE(rows.gapUnderContent, 32) << name << ": room is left under the footer";
        EXPECT_TRUE(rows.lastRowStarts && rows.lastRowEnds) << name << ": the footer's row";
    }
    EXPECT_EQ(connects, 13);

    const struct Case {
        const char* filter;
        std::set<std::string> names;
    } cases[] = {
        {"F7",
         {"F7-connect-sales-store", "F7a-connect-stripe", "F7b-connect-stripe-slow", "F7c-connect-paddle",
          "F7d-connect-shopify"}},
        {"f7", {}},
        {"", {}},
        {"dress", {"F3-dress", "F3b-dress-eyes", "F3c-dress-look"}},
    };
    for (const Case& c : cases) {
        const Ran ran = run({"--render-onboarding", "out", "", c.filter});
        EXPECT_EQ(ran.exitCode, 0);
        EXPECT_EQ(reported(ran), c.names) << c.filter << ": " << ran.err;
        if (c.names.empty()) {
            EXPECT_EQ(ran.out, "\n") << c.filter;
        }
    }
}

// Renders of one user at once share only the sample originals: the QR scenes, drawn while other
// short renders start and end beside them (each removing what it made when it ends), come out
// byte for byte as drawn alone, and none logs a picture it could not open.
TEST_F(RenderModes, RendersSideBySideDoNotSpoilEachOther) {
    const Ran alone = run({"--render-gallery", "alone", "E3"});
    ASSERT_EQ(alone.exitCode, 0) << alone.err;
    const std::set<std::string> scenes = reported(alone);
    ASSERT_EQ(scenes.size(), 7u) << alone.out;

    QProcess beside;
    beside.setWorkingDirectory(QString::fromStdString(folder.path().string()));
    beside.setProcessEnvironment(testing::renderEnvironment(folder.path(), {"--render-gallery"}, {}));
    beside.start(QStringLiteral(NIMBRIL_BIN), {"--render-gallery", "beside", "E3"});
    ASSERT_TRUE(beside.waitForStarted());
    // Short renders that make sample files of their own (a song's cover) and end while the QR
    // scenes are drawn: a gallery scene and a first-run moment, by turns.
    int shortRuns = 0;
    while (beside.state() != QProcess::NotRunning && shortRuns < 6) {
        const QString out = "short" + QString::number(shortRuns);
        const Ran ran = shortRuns % 2 ? run({"--render-onboarding", out, "", "F8-connect-weather"})
                                      : run({"--render-gallery", out, "A10"});
        EXPECT_EQ(ran.exitCode, 0) << ran.err;
        ++shortRuns;
    }
    ASSERT_TRUE(beside.waitForFinished(240000));
    EXPECT_GE(shortRuns, 2) << "the QR scenes were drawn before the others had ended";
    const std::string err = beside.readAllStandardError().toStdString();
    EXPECT_EQ(err.find("Cannot open"), std::string::npos) << err;
    EXPECT_EQ(beside.exitCode(), 0) << err;
    for (const std::string& scene : scenes) {
        const std::string drawnAlone = testing::readText(folder / "alone" / (scene + ".png"));
        ASSERT_FALSE(drawnAlone.empty()) << scene;
        EXPECT_TRUE(testing::readText(folder / "beside" / (scene + ".png")) == drawnAlone)
            << scene << " differs from the same scene drawn alone";
    }
    EXPECT_EQ(testing::leftByRuns(folder / "tmp"), std::vector<std::string>{});
}

// Every render that draws over sample files (the songs' covers, a card's artwork) makes them in its
// own folder inside the gallery's folder of its temporary folder and removes it when it ends.
TEST_F(RenderModes, EveryRenderRemovesTheSampleFilesItMade) {
    const struct Case {
        QStringList arguments;
        const char* drawn;
    } cases[] = {
        {{"--render-gallery", "g", "A10"}, "g/A10-nowplaying-ear-playing.png"},
        {{"--render-onboarding", "o", "", "F8"}, "o/F8-connect-weather.png"},
    };
    for (const Case& c : cases) {
        const Ran ran = run(c.arguments);
        const std::string name = c.arguments.join(' ').toStdString();
        EXPECT_EQ(ran.exitCode, 0) << name;
        EXPECT_FALSE(QImage(path(c.drawn)).isNull()) << name << ": " << ran.err;
        EXPECT_EQ(testing::leftByRuns(folder / "tmp"), std::vector<std::string>{}) << name;
    }
    expectNothingTouched();
}

TEST_F(RenderModes, AnUnreadableWallpaperLeavesThePlainDesktop) {
    folder.write("wallpaper.png", "not a picture");
    const Ran plain = run({"--render-onboarding", "a", "", "F9"});
    const Ran broken = run({"--render-onboarding", "b", path("wallpaper.png"), "F9"});
    const QImage expected(path("a/F9-try.png"));
    const QImage got(path("b/F9-try.png"));
    ASSERT_FALSE(expected.isNull()) << plain.err;
    ASSERT_FALSE(got.isNull()) << broken.err;
    EXPECT_EQ(got.pixelColor(20, 1260), expected.pixelColor(20, 1260));
}

}  // namespace render_modes_test
}  // namespace nimbril
