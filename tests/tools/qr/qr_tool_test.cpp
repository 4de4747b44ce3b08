// The QR tool over a scripted codec and a temporary folder: reading the form, the capacities and
// their advice, the files and the sweep of the private folder, reading codes, and the drop.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/base/file_url.h"
#include "app/platform/background_work.h"
#include "app/platform/pasteboard/no_pasteboard.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/tools/qr/qr_code_codec.h"
#include "app/tools/qr/qr_image_folder.h"
#include "tests/support/claimed_size_png.h"
#include "app/tools/qr/qr_tool.h"
#include "tests/support/temp_folder.h"
#include "tests/support/wall_clock.h"
#include "tests/tools/qr/scripted_qr_codec.h"

namespace nimbril {
namespace qr_tool_test {

using testing::TempFolder;
using Blocks = std::vector<ToolBlock>;
using Correction = QRCodec::Correction;
using Security = QRCodec::Security;

ToolBlock text(std::string t) { return ToolBlock{ToolBlock::Text{std::move(t)}}; }
ToolBlock code(std::string t) { return ToolBlock{ToolBlock::Code{std::move(t), std::nullopt}}; }

ToolValues form(std::initializer_list<std::pair<const std::string, ToolValue>> entries) { return ToolValues{entries}; }

std::vector<std::string> entries(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(QRToolForm, ReadsTheTextToEncode) {
    ScriptedQRCodec codec;
    struct Case {
        const char* name;
        ToolValues values;
        std::optional<std::string> payload;
    };
    const Case cases[] = {
        {"a link with a space before and a line break after",
         form({{"mode", ToolValue::choice("text")}, {"text", ToolValue::text(" https://example.com\n")}}),
         "https://example.com"},
        {"only spaces and line breaks", form({{"text", ToolValue::text("  \n \t\n")}}), std::nullopt},
        {"no mode reads the text", form({{"text", ToolValue::text("hello")}}), "hello"},
        {"a mode of another case reads the text",
         form({{"mode", ToolValue::text("wifi")}, {"text", ToolValue::text("x")}}), "x"},
        {"nothing typed", form({}), std::nullopt},
        {"no scheme is added", form({{"text", ToolValue::text("example.com")}}), "example.com"},
        {"Wi-Fi: the join text of the network",
         form({{"mode", ToolValue::choice("wifi")},
               {"ssid", ToolValue::text(" Home ")},
               {"security", ToolValue::choice("nopass")},
               {"password", ToolValue::text("typed")}}),
         "JOIN|nopass|Home|typed|shown"},
        {"Wi-Fi without a name gives nothing, even with a password",
         form({{"mode", ToolValue::choice("wifi")},
               {"ssid", ToolValue::text(" \t")},
               {"password", ToolValue::text("pw")}}),
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(QRTool::payload(c.values, codec), c.payload) << c.name;
}

TEST(QRToolForm, ReadsTheNetwork) {
    struct Case {
        const char* name;
        ToolValues values;
        std::optional<QRCodec::Network> network;
    };
    const auto wifi = [](const char* ssid, std::optional<ToolValue> security, const char* password) {
        ToolValues values = form({{"mode", ToolValue::choice("wifi")},
                                  {"ssid", ToolValue::text(ssid)},
                                  {"password", ToolValue::text(password)}});
        if (security) values.values.emplace("security", *security);
        return values;
    };
    const Case cases[] = {
        {"open network", wifi(" Home ", ToolValue::choice("nopass"), "typed"),
         QRCodec::Network{"Home", "typed", Security::none, false}},
        {"a semicolon kept as typed", wifi("Home", ToolValue::choice("WPA"), "pa;ss"),
         QRCodec::Network{"Home", "pa;ss", Security::wpa, false}},
        {"WEP", wifi("Cafe", ToolValue::choice("WEP"), ""), QRCodec::Network{"Cafe", "", Security::wep, false}},
        {"unknown security is WPA", wifi("Home", ToolValue::choice("wpa2"), "x"),
         QRCodec::Network{"Home", "x", Security::wpa, false}},
        {"missing security is WPA", wifi("Home", std::nullopt, "x"),
         QRCodec::Network{"Home", "x", Security::wpa, false}},
        {"line breaks in the name are kept", wifi("\nHome", std::nullopt, ""),
         QRCodec::Network{"\nHome", "", Security::wpa, false}},
        {"the password is not trimmed", wifi("Home", std::nullopt, " x "),
         QRCodec::Network{"Home", " x ", Security::wpa, false}},
        {"no name", wifi("", ToolValue::choice("WPA"), "pw"), std::nullopt},
        {"text mode has no network", form({{"mode", ToolValue::choice("text")}, {"ssid", ToolValue::text("Home")}}),
         std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(QRTool::network(c.values), c.network) << c.name;
}

TEST(QRToolForm, ReadsTheCorrectionLevel) {
    struct Case {
        std::optional<ToolValue> value;
        Correction level;
    };
    const Case cases[] = {{ToolValue::choice("L"), Correction::low},      {ToolValue::choice("M"), Correction::medium},
                          {ToolValue::choice("Q"), Correction::quartile}, {ToolValue::choice("H"), Correction::high},
                          {ToolValue::choice("h"), Correction::medium},   {ToolValue::choice("X"), Correction::medium},
                          {ToolValue::text("H"), Correction::medium},     {std::nullopt, Correction::medium}};
    for (const Case& c : cases) {
        ToolValues values;
        if (c.value) values.values.emplace("correction", *c.value);
        EXPECT_EQ(QRTool::correction(values), c.level);
    }
}

class QRToolTest : public ::testing::Test {
protected:
    TempFolder temp;
    ScriptedQRCodec codec;

    Blocks make(const std::string& payload, Correction level,
                const std::optional<QRCodec::Network>& wifi = std::nullopt) {
        return QRTool::makeBlocks(codec, payload, level, wifi, temp.path());
    }
    static ToolBlock image(const std::filesystem::path& file) {
        return ToolBlock{ToolBlock::Image{fileAddressOf(file)}};
    }
    std::filesystem::path pngOf(const std::string& key) { return temp.path() / sha256Folder(key) / QRTool::kPNGName; }
    static std::string sha256Folder(const std::string& key);
};

std::string QRToolTest::sha256Folder(const std::string& key) {
    // The folder names of the keys used here, worked out once by an independent tool.
    if (key == "https://example.comM") return "b78c75ac4bc52b8c1ecdc2f6488ffdbb1243796fff37988902948d73cf7449b6";
    return {};
}

TEST_F(QRToolTest, TooLongTextsGetTheCapacityAndTheStrongestLevelThatHoldsThem) {
    struct Case {
        const char* name;
        std::string payload;
        Correction level;
        const char* sentence;  // none: made
    };
    std::string twoByte;
    for (int i = 0; i < 1166; ++i) twoByte += "é";
    const Case cases[] = {
        {"exactly full at M", std::string(2331, 'a'), Correction::medium, nullptr},
        {"one byte over at M", std::string(2332, 'a'), Correction::medium,
         "At M a code holds 2,331 bytes, and this is 2,332. Shorten it, or choose L error correction."},
        {"over every level", std::string(2954, 'a'), Correction::low,
         "At L a code holds 2,953 bytes, and this is 2,954. Shorten it, or make a code for a link to it instead."},
        {"over every level at H", std::string(2954, 'a'), Correction::high,
         "At H a code holds 1,273 bytes, and this is 2,954. Shorten it, or make a code for a link to it instead."},
        {"the strongest level that holds it", std::string(2000, 'a'), Correction::high,
         "At H a code holds 1,273 bytes, and this is 2,000. Shorten it, or choose M error correction."},
        {"bytes, not characters", twoByte, Correction::medium,
         "At M a code holds 2,331 bytes, and this is 2,332. Shorten it, or choose L error correction."},
        {"exactly full at H", std::string(1273, 'a'), Correction::high, nullptr},
        {"one over at Q", std::string(1664, 'a'), Correction::quartile,
         "At Q a code holds 1,663 bytes, and this is 1,664. Shorten it, or choose M error correction."},
    };
    // The numbers are grouped the locale's way.
    testing::PinnedLocale english("en_US", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    for (const Case& c : cases) {
        const Blocks answer = make(c.payload, c.level);
        if (!c.sentence) {
            ASSERT_EQ(answer.size(), 1u) << c.name;
            EXPECT_NE(answer[0].as<ToolBlock::Image>(), nullptr) << c.name;
            continue;
        }
        EXPECT_EQ(answer, (Blocks{ToolBlock::status("Too long for a QR code", Tone::Critical), text(c.sentence)}))
            << c.name;
    }
}

TEST_F(QRToolTest, TheCapacitiesAreGroupedInTheLocalesWay) {
    testing::PinnedLocale german("de_DE", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "de_DE");
    EXPECT_EQ(make(std::string(2332, 'a'), Correction::medium)[1],
              text("At M a code holds 2.331 bytes, and this is 2.332. Shorten it, or choose L error correction."));
}

TEST_F(QRToolTest, WritesThePNGAndSVGIntoTheFolderOfTheTextAndLevel) {
    const Blocks answer = make("https://example.com", Correction::medium);
    const std::filesystem::path png = pngOf("https://example.comM");
    EXPECT_EQ(answer, Blocks{image(png)});
    EXPECT_EQ(testing::readText(png), "PNG https://example.com@M x16");
    EXPECT_EQ(testing::readText(png.parent_path() / "QR code.svg"), "<svg>https://example.com@M</svg>");
    EXPECT_EQ(entries(temp.path()),
              std::vector<std::string>{"b78c75ac4bc52b8c1ecdc2f6488ffdbb1243796fff37988902948d73cf7449b6"});
}

TEST_F(QRToolTest, EachLevelLandsApartAndEachWriteRemovesTheOther) {
    const Blocks atM = make("https://example.com", Correction::medium);
    const Blocks atH = make("https://example.com", Correction::high);
    ASSERT_EQ(atH.size(), 1u);
    const auto* shown = atH[0].as<ToolBlock::Image>();
    ASSERT_NE(shown, nullptr);
    EXPECT_NE(atH, atM);
    const auto hFile = localPathOf(shown->url);
    ASSERT_TRUE(hFile);
    EXPECT_TRUE(std::filesystem::exists(*hFile));
    EXPECT_EQ(entries(temp.path()), std::vector<std::string>{hFile->parent_path().filename()}) << "M's folder is gone";
    EXPECT_EQ(make("https://example.com", Correction::medium), atM);
    EXPECT_FALSE(std::filesystem::exists(*hFile)) << "and making M again removes H's";
}

TEST_F(QRToolTest, ASecondMakeWritesNothing) {
    make("https://example.com", Correction::medium);
    const std::filesystem::path png = pngOf("https://example.comM");
    // Marks the files, so a rewrite would show.
    testing::writeText(png, "first");
    testing::writeText(png.parent_path() / "QR code.svg", "first svg");
    make("https://example.com", Correction::medium);
    EXPECT_EQ(testing::readText(png), "first");
    EXPECT_EQ(testing::readText(png.parent_path() / "QR code.svg"), "first svg");
}

TEST_F(QRToolTest, TheSweepRemovesLinksAsLinksAndLeavesTheirTargetsAlone) {
    TempFolder outside;
    const auto precious = outside.write("keep/precious.txt", "mine");
    std::filesystem::create_directory_symlink(outside.path() / "keep", temp.path() / "planted-folder-link");
    std::filesystem::create_symlink(precious, temp.path() / "planted-file-link");
    temp.write("old/QR code.png", "old");
    temp.write("old/nested/deeper.txt", "old");
    temp.write("stray.txt", "x");
    make("https://example.com", Correction::medium);
    EXPECT_EQ(entries(temp.path()),
              std::vector<std::string>{"b78c75ac4bc52b8c1ecdc2f6488ffdbb1243796fff37988902948d73cf7449b6"});
    EXPECT_EQ(testing::readText(precious), "mine") << "a link's target survives the sweep";
    EXPECT_TRUE(std::filesystem::exists(outside.path() / "keep"));
}

TEST_F(QRToolTest, AFailureAnywhereIsOneCriticalLine) {
    const Blocks failed{ToolBlock::status("Couldn’t make that QR code", Tone::Critical)};
    codec.matrixFails = true;
    EXPECT_EQ(make("hello", Correction::medium), failed);
    codec.matrixFails = false;
    codec.pngFails = true;
    EXPECT_EQ(make("hello", Correction::medium), failed);
    codec.pngFails = false;
    // A folder that cannot be written.
    const auto blocked = temp.write("blocked", "a file, not a folder");
    EXPECT_EQ(QRTool::makeBlocks(codec, "hello", Correction::medium, std::nullopt, blocked), failed);
    EXPECT_EQ(QRTool::makeBlocks(codec, "hello", Correction::medium, std::nullopt, std::nullopt), failed);
}

TEST_F(QRToolTest, AWiFiCodeSaysHowToJoin) {
    const QRCodec::Network home{"Home", "", Security::none, false};
    const Blocks answer = make(codec.joinText(home), Correction::medium, home);
    ASSERT_EQ(answer.size(), 2u);
    EXPECT_NE(answer[0].as<ToolBlock::Image>(), nullptr);
    EXPECT_EQ(answer[1], text("Point a phone’s camera at it to join “Home”."));
}

TEST(QRToolRead, AnswersForTheTextsFound) {
    ScriptedQRCodec codec;
    const std::string open = codec.joinText({"Cafe", "", Security::none, false});
    const std::string locked = codec.joinText({"Home", "pa;ss", Security::wpa, true});
    EXPECT_EQ(QRTool::readBlocks(codec, {}),
              (Blocks{ToolBlock::status("No QR code found", Tone::Warning),
                      text("Try a sharper or larger image of the code, with some white space around it.")}));
    EXPECT_EQ(QRTool::readBlocks(codec, {"one"}),
              (Blocks{ToolBlock::status("Found a QR code", Tone::Positive), code("one")}));
    EXPECT_EQ(QRTool::readBlocks(codec, {"top", "bottom"}),
              (Blocks{ToolBlock::status("Found 2 QR codes", Tone::Positive), code("top"), code("bottom")}));
    EXPECT_EQ(QRTool::readBlocks(codec, {open}),
              (Blocks{ToolBlock::status("Found a QR code", Tone::Positive),
                      ToolBlock{ToolBlock::Table{{ToolPair{"Network", "Cafe"}, ToolPair{"Security", "None"}}}}}));
    EXPECT_EQ(QRTool::readBlocks(codec, {locked}),
              (Blocks{ToolBlock::status("Found a QR code", Tone::Positive),
                      ToolBlock{ToolBlock::Table{{ToolPair{"Network", "Home"}, ToolPair{"Password", "pa;ss"},
                                                  ToolPair{"Security", "WPA"}, ToolPair{"Hidden", "Yes"}}}}}));
}

class QRToolRunTest : public ::testing::Test {
protected:
    TempFolder temp;
    std::shared_ptr<ScriptedQRCodec> codec = std::make_shared<ScriptedQRCodec>();
    std::shared_ptr<QRImageFolder> folder = std::make_shared<QRImageFolder>(temp.path(), temp.path());
    MemoryPasteboard pasteboard;
    QueuedBackgroundWork background;
    QRTool tool{{.codec = codec, .folder = *folder, .pasteboard = pasteboard, .background = background}};

    Blocks run(const ToolValues& values) {
        std::optional<Blocks> answer;
        tool.run("make", values, RunContext{}, [&answer](Result<Blocks, ToolError> result) {
            ASSERT_TRUE(result.ok());
            answer = std::move(result).value();
        });
        background.runAll();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(Blocks{});
    }
    Result<ToolResult, ToolError> drop(const std::string& action, const std::vector<std::string>& files) {
        std::optional<Result<ToolResult, ToolError>> answer;
        tool.performDrop(action, files, RunContext{},
                         [&answer](Result<ToolResult, ToolError> result) { answer = std::move(result); });
        background.runAll();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(ToolError::failed("no answer"));
    }
    std::string image(const std::string& name, std::vector<std::string> texts) {
        const auto file = temp.write(name, "picture");
        codec->images[file.string()] = std::move(texts);
        return fileAddressOf(file);
    }
};

TEST_F(QRToolRunTest, MakesIntoThePrivateFolderOfTheRun) {
    const Blocks answer =
        run(form({{"text", ToolValue::text(" https://example.com ")}, {"correction", ToolValue::choice("?")}}));
    ASSERT_EQ(answer.size(), 1u);
    const auto* shown = answer[0].as<ToolBlock::Image>();
    ASSERT_NE(shown, nullptr);
    const auto file = localPathOf(shown->url);
    ASSERT_TRUE(file);
    const std::filesystem::path expected = temp.path() / "nimbril" / "Nimbril QR" /
                                           "b78c75ac4bc52b8c1ecdc2f6488ffdbb1243796fff37988902948d73cf7449b6" /
                                           "QR code.png";
    EXPECT_EQ(*file, expected) << "an unknown level makes the code at M";
    struct stat status {};
    ASSERT_EQ(::stat((temp.path() / "nimbril" / "Nimbril QR").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
    EXPECT_EQ(run(form({{"text", ToolValue::text(" \n")}})), Blocks{});
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("wifi")}, {"password", ToolValue::text("pw")}})), Blocks{});
}

TEST(QRImageFolder, FallsBackToAFreshPrivateFolderOnceARun) {
    TempFolder temp;
    struct Case {
        const char* name;
        std::optional<std::filesystem::path> runtime;
    };
    std::filesystem::create_directory_symlink(temp.path(), temp.path() / "linked");
    const Case cases[] = {{"no runtime folder", std::nullopt},
                          {"a relative one", std::filesystem::path("relative")},
                          {"one that cannot be made", temp.path() / "missing" / "deeper"}};
    for (const Case& c : cases) {
        QRImageFolder folder(c.runtime, temp.path());
        const auto place = folder.path();
        ASSERT_TRUE(place) << c.name;
        EXPECT_EQ(place->parent_path(), temp.path()) << c.name;
        EXPECT_TRUE(place->filename().string().starts_with("Nimbril QR-")) << c.name;
        struct stat status {};
        ASSERT_EQ(::lstat(place->c_str(), &status), 0);
        EXPECT_TRUE(S_ISDIR(status.st_mode));
        EXPECT_EQ(status.st_mode & 0777, 0700u) << c.name;
        EXPECT_EQ(folder.path(), place) << c.name << ": worked out once";
    }
    // A planted link where the tool's own folder goes is not used.
    std::filesystem::create_directory(temp.path() / "run");
    ::chmod((temp.path() / "run").c_str(), 0700);
    std::filesystem::create_directory(temp.path() / "run" / "nimbril");
    ::chmod((temp.path() / "run" / "nimbril").c_str(), 0700);
    std::filesystem::create_directory_symlink(temp.path() / "linked", temp.path() / "run" / "nimbril" / "Nimbril QR");
    QRImageFolder planted(temp.path() / "run", temp.path());
    ASSERT_TRUE(planted.path());
    EXPECT_EQ(planted.path()->parent_path(), temp.path());
}

// The fresh folder is the run's own: it goes with its codes when the folder object does, and only
// when it is still the folder that object made. The runtime folder stays for the next run.
TEST(QRImageFolder, TheFreshFolderGoesWithItsCodesWhenTheRunEnds) {
    TempFolder temp;
    std::optional<std::filesystem::path> made;
    {
        auto folder = std::make_shared<QRImageFolder>(std::nullopt, temp.path());
        MemoryPasteboard pasteboard;
        QueuedBackgroundWork background;
        QRTool tool{{.codec = std::make_shared<ScriptedQRCodec>(),
                     .folder = *folder,
                     .pasteboard = pasteboard,
                     .background = background}};
        std::optional<Blocks> answer;
        tool.run("make", form({{"text", ToolValue::text("https://example.com")}}), RunContext{},
                 [&answer](Result<Blocks, ToolError> result) {
                     if (result.ok()) answer = std::move(result).value();
                 });
        background.runAll();
        ASSERT_TRUE(answer && answer->size() == 1u);
        const auto* shown = (*answer)[0].as<ToolBlock::Image>();
        ASSERT_NE(shown, nullptr);
        const auto code = localPathOf(shown->url);
        ASSERT_TRUE(code && std::filesystem::is_regular_file(*code));
        made = folder->path();
        ASSERT_TRUE(made);
        EXPECT_EQ(code->parent_path().parent_path(), *made);
    }
    EXPECT_FALSE(std::filesystem::exists(*made));
    EXPECT_EQ(entries(temp.path()), std::vector<std::string>{}) << "nothing else was made or left";

    // One never asked for makes nothing; the runtime folder and what it holds stay.
    { QRImageFolder unused(std::nullopt, temp.path()); }
    EXPECT_EQ(entries(temp.path()), std::vector<std::string>{});
    {
        QRImageFolder runtime(temp.path() / "run", temp.path());
        std::filesystem::create_directory(temp.path() / "run");
        ::chmod((temp.path() / "run").c_str(), 0700);
        ASSERT_EQ(runtime.path(), temp.path() / "run" / "nimbril" / "Nimbril QR");
        testing::writeText(*runtime.path() / "kept" / "QR code.png", "png");
    }
    EXPECT_TRUE(std::filesystem::exists(temp.path() / "run" / "nimbril" / "Nimbril QR" / "kept" / "QR code.png"));

    // Moved: the folder goes once, with the object it was moved to.
    std::optional<std::filesystem::path> moved;
    {
        QRImageFolder first(std::nullopt, temp.path());
        moved = first.path();
        ASSERT_TRUE(moved);
        {
            QRImageFolder second(std::move(first));
            EXPECT_EQ(second.path(), moved);
        }
        EXPECT_FALSE(std::filesystem::exists(*moved));
    }

    // Something else in its place by the end is left alone: a link (its target keeps its file)
    // and another folder.
    const std::filesystem::path target = temp.path() / "target";
    testing::writeText(target / "mine.txt", "keep");
    struct Case {
        const char* name;
        bool link;
    };
    for (const Case c : {Case{"a link", true}, Case{"another folder", false}}) {
        std::optional<std::filesystem::path> place;
        {
            QRImageFolder folder(std::nullopt, temp.path());
            place = folder.path();
            ASSERT_TRUE(place) << c.name;
            std::filesystem::rename(*place, temp.path() / "away");
            if (c.link) {
                std::filesystem::create_directory_symlink(target, *place);
            } else {
                std::filesystem::create_directory(*place);
                testing::writeText(*place / "theirs.txt", "keep");
            }
        }
        EXPECT_TRUE(std::filesystem::exists(target / "mine.txt")) << c.name;
        if (c.link) {
            EXPECT_TRUE(std::filesystem::is_symlink(*place)) << c.name;
        } else {
            EXPECT_TRUE(std::filesystem::exists(*place / "theirs.txt")) << c.name;
        }
        std::filesystem::remove_all(*place);
        std::filesystem::remove_all(temp.path() / "away");
    }
}

TEST_F(QRToolRunTest, ReadsThePickedImage) {
    const std::string three = image("codes.png", {"first", "second"});
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({three})}})),
              (Blocks{ToolBlock::status("Found 2 QR codes", Tone::Positive), code("first"), code("second")}));
    const std::string none = image("plain.png", {});
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({none})}})),
              (Blocks{ToolBlock::status("No QR code found", Tone::Warning),
                      text("Try a sharper or larger image of the code, with some white space around it.")}));
    const auto broken = temp.write("notes.txt", "text");
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({fileAddressOf(broken)})}})),
              (Blocks{ToolBlock::status("Can’t open “notes.txt” as an image", Tone::Critical)}));
    const auto cut = temp.write("cut.png", "half a picture");
    codec->damaged.insert(cut.string());
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({fileAddressOf(cut)})}})),
              (Blocks{ToolBlock::status("“cut.png” is damaged or incomplete, so it wasn’t searched for a code",
                                        Tone::Critical)}));
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("read")}})), Blocks{}) << "no image, no answer";
    EXPECT_EQ(run(form({{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({})}})), Blocks{});
}

TEST_F(QRToolRunTest, ADropCopiesTheTextOrTheWiFiPassword) {
    std::string exactly44(44, 'x');
    std::string exactly45 = "abcdefghijklmnopqrstu" + std::string(2, '-') + "VWXYZ0123456789!@#$%^&";
    ASSERT_EQ(exactly45.size(), 45u);
    const std::string withPassword = codec->joinText({"Home", "se;cret", Security::wpa, false});
    const std::string openNetwork = codec->joinText({"Cafe", "", Security::none, false});
    struct Case {
        const char* name;
        std::string text;
        std::string copied;
        std::string message;
        MemoryPasteboard::Kind kind;
    };
    const Case cases[] = {
        {"44 characters show whole", exactly44, exactly44, "Copied “" + exactly44 + "”", MemoryPasteboard::Kind::plain},
        {"45 characters show 21, an ellipsis and 22", exactly45, exactly45,
         "Copied “abcdefghijklmnopqrstu…VWXYZ0123456789!@#$%^&”", MemoryPasteboard::Kind::plain},
        {"a network's password alone", withPassword, "se;cret", "Copied the password for “Home”",
         MemoryPasteboard::Kind::concealed},
        {"an open network's join text", openNetwork, openNetwork, "Copied “" + QRTool::shownText(openNetwork) + "”",
         MemoryPasteboard::Kind::plain},
    };
    for (const Case& c : cases) {
        const std::string file = image("drop.png", {c.text, "second code"});
        const auto answer = drop("read", {file, image("other.png", {"other"})});
        ASSERT_TRUE(answer.ok()) << c.name;
        EXPECT_EQ(answer->message, c.message) << c.name;
        EXPECT_EQ(answer->copiedText, c.copied) << c.name;
        EXPECT_EQ(answer->tone, Tone::Positive);
        EXPECT_TRUE(answer->outputs.empty());
        EXPECT_EQ(answer->detail, std::nullopt);
        EXPECT_EQ(pasteboard.text, c.copied) << c.name << ": only the first image is read";
        EXPECT_EQ(pasteboard.kind, c.kind) << c.name;
    }
}

// Over a desktop without a clipboard a dropped code is copied nowhere, and the drop says so instead
// of "Copied …"; a picture without a code, or one that does not read, still says what it says.
TEST_F(QRToolRunTest, ADropOverNoClipboardSaysNothingWasCopied) {
    NoPasteboard noClipboard;
    QRTool withoutClipboard{{.codec = codec, .folder = *folder, .pasteboard = noClipboard, .background = background}};
    const auto dropOn = [this](QRTool& target, const std::vector<std::string>& files) {
        std::optional<Result<ToolResult, ToolError>> answer;
        target.performDrop("read", files, RunContext{},
                           [&answer](Result<ToolResult, ToolError> result) { answer = std::move(result); });
        background.runAll();
        EXPECT_TRUE(answer.has_value());
        return answer.value_or(ToolError::failed("no answer"));
    };
    const struct {
        const char* name;
        std::vector<std::string> texts;
        std::string said;
    } cases[] = {
        {"a text", {"https://example.com/menu"}, "The clipboard can’t be reached, so nothing was copied."},
        {"a network's password",
         {codec->joinText({"Home", "se;cret", Security::wpa, false})},
         "The clipboard can’t be reached, so nothing was copied."},
        {"no code", {}, "No QR code found in “drop.png”. Try a sharper or larger image."},
    };
    for (const auto& c : cases) {
        const std::string file = image("drop.png", c.texts);
        const auto answer = dropOn(withoutClipboard, {file});
        ASSERT_FALSE(answer.ok()) << c.name << ": " << answer->message;
        EXPECT_EQ(answer.error().description(), c.said) << c.name;
    }
    const auto unreadable = dropOn(withoutClipboard, {fileAddressOf(temp.write("notes.txt", "x"))});
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().description(), "Can’t open “notes.txt” as an image");
    // The same drop with a clipboard copies.
    const auto copied = dropOn(tool, {image("drop.png", {"https://example.com/menu"})});
    ASSERT_TRUE(copied.ok());
    EXPECT_EQ(copied->message, "Copied “https://example.com/menu”");
    EXPECT_EQ(pasteboard.text, "https://example.com/menu");
}

// With the real codec: a picture too large to read is refused in one sentence that gives its size,
// in the form and on a drop; a read asked to stop before it began ends as cancelled.
TEST(QRToolReading, AHugePictureIsRefusedAndAStoppedReadIsCancelled) {
    testing::PinnedLocale english("en_US", "UTC");
    ASSERT_STREQ(icu::Locale::getDefault().getName(), "en_US");
    TempFolder temp;
    QueuedBackgroundWork background;
    QRImageFolder folder(temp.path(), temp.path());
    NoPasteboard noClipboard;
    QRTool tool{{.codec = std::make_shared<QRCodeCodec>(),
                 .folder = folder,
                 .pasteboard = noClipboard,
                 .background = background}};
    const std::string huge = fileAddressOf(temp.write("huge.png", claimedSizePng(20000, 20000)));
    const std::string refusal =
        "“huge.png” is too large to read: it is 20,000 × 20,000 pixels, and pictures of up to 100 million "
        "pixels are read.";
    const ToolValues reading = form({{"mode", ToolValue::choice("read")}, {"image", ToolValue::files({huge})}});

    for (const bool stopped : {false, true}) {
        SCOPED_TRACE(stopped ? "stopped" : "read");
        RunContext context;
        if (stopped) context.cancel.cancel();
        std::optional<Result<Blocks, ToolError>> ran;
        tool.run("make", reading, context, [&ran](Result<Blocks, ToolError> answer) { ran = std::move(answer); });
        std::optional<Result<ToolResult, ToolError>> dropped;
        tool.performDrop("read", {huge}, context,
                         [&dropped](Result<ToolResult, ToolError> answer) { dropped = std::move(answer); });
        EXPECT_FALSE(ran || dropped) << "read on the background work";
        background.runAll();
        ASSERT_TRUE(ran && dropped);
        if (stopped) {
            ASSERT_FALSE(ran->ok());
            EXPECT_EQ(ran->error().kind, ToolError::Kind::cancelled);
            ASSERT_FALSE(dropped->ok());
            EXPECT_EQ(dropped->error().kind, ToolError::Kind::cancelled);
            continue;
        }
        ASSERT_TRUE(ran->ok());
        EXPECT_EQ(ran->value(), (Blocks{ToolBlock::status(refusal, Tone::Critical)}));
        ASSERT_FALSE(dropped->ok());
        EXPECT_EQ(dropped->error().description(), refusal);
    }
}

TEST_F(QRToolRunTest, ADropWithoutACodeOrOfAnotherKindFails) {
    const auto empty = drop("read", {image("blank.png", {})});
    ASSERT_FALSE(empty.ok());
    EXPECT_EQ(empty.error().description(), "No QR code found in “blank.png”. Try a sharper or larger image.");
    const auto unreadable = drop("read", {fileAddressOf(temp.write("notes.txt", "x"))});
    ASSERT_FALSE(unreadable.ok());
    EXPECT_EQ(unreadable.error().description(), "Can’t open “notes.txt” as an image");
    const auto cut = temp.write("cut.jpg", "half a picture");
    codec->damaged.insert(cut.string());
    const auto damaged = drop("read", {fileAddressOf(cut)});
    ASSERT_FALSE(damaged.ok());
    EXPECT_EQ(damaged.error().description(), "“cut.jpg” is damaged or incomplete, so it wasn’t searched for a code");
    for (const auto& [action, files] : std::vector<std::pair<std::string, std::vector<std::string>>>{
             {"read", {}}, {"jpeg", {image("a.png", {"a"})}}}) {
        const auto refused = drop(action, files);
        ASSERT_FALSE(refused.ok()) << action;
        EXPECT_EQ(refused.error(), ToolError::unsupported()) << action;
    }
    EXPECT_EQ(pasteboard.writes, 0);
}

TEST(QRToolWithTheCodec, WritesWiFiJoinTexts) {
    QRCodeCodec codec;
    struct Case {
        const char* name;
        ToolValues values;
        std::optional<std::string> payload;
    };
    const auto wifi = [](const char* ssid, const char* security, const char* password) {
        return form({{"mode", ToolValue::choice("wifi")},
                     {"ssid", ToolValue::text(ssid)},
                     {"security", ToolValue::choice(security)},
                     {"password", ToolValue::text(password)}});
    };
    const Case cases[] = {
        {"an open network leaves the typed password out", wifi(" Home ", "nopass", "typed"), "WIFI:T:nopass;S:Home;;"},
        {"a semicolon in a WPA password is escaped", wifi("Home", "WPA", "pa;ss"), "WIFI:T:WPA;S:Home;P:pa\\;ss;;"},
        {"an unknown security is WPA", wifi("Home", "WPA3", "x"), "WIFI:T:WPA;S:Home;P:x;;"},
        {"no network name", wifi("", "WPA", "x"), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(QRTool::payload(c.values, codec), c.payload) << c.name;
    EXPECT_EQ(codec.network("WIFI:T:nopass;S:Cafe;;"), (QRCodec::Network{"Cafe", "", Security::none, false}));
    EXPECT_EQ(codec.network("https://example.com"), std::nullopt);
}

TEST(QRToolWithTheCodec, AMadeCodeReadsBackAsADrop) {
    TempFolder temp;
    auto folder = std::make_shared<QRImageFolder>(temp.path(), temp.path());
    MemoryPasteboard pasteboard;
    InlineBackgroundWork atOnce;
    QRTool tool(
        {.codec = std::make_shared<QRCodeCodec>(), .folder = *folder, .pasteboard = pasteboard, .background = atOnce});
    std::optional<Blocks> made;
    tool.run("make",
             form({{"mode", ToolValue::choice("wifi")},
                   {"ssid", ToolValue::text("Home")},
                   {"password", ToolValue::text("pa;ss")}}),
             RunContext{}, [&made](Result<Blocks, ToolError> result) {
                 ASSERT_TRUE(result.ok());
                 made = std::move(result).value();
             });
    ASSERT_TRUE(made);
    ASSERT_EQ(made->size(), 2u);
    EXPECT_EQ((*made)[1], text("Point a phone’s camera at it to join “Home”."));
    const auto* picture = (*made)[0].as<ToolBlock::Image>();
    ASSERT_NE(picture, nullptr);
    std::optional<Result<ToolResult, ToolError>> dropped;
    tool.performDrop("read", {picture->url}, RunContext{},
                     [&dropped](Result<ToolResult, ToolError> result) { dropped = std::move(result); });
    ASSERT_TRUE(dropped);
    ASSERT_TRUE(dropped->ok()) << dropped->error().description();
    EXPECT_EQ((*dropped)->message, "Copied the password for “Home”");
    EXPECT_EQ(pasteboard.text, "pa;ss");
}

TEST(QRToolShownText, CountsCharactersNotBytes) {
    std::string accents;
    for (int i = 0; i < 44; ++i) accents += "é";
    EXPECT_EQ(QRTool::shownText(accents), accents);
    const std::string longer = accents + "ü";
    std::string expected;
    for (int i = 0; i < 21; ++i) expected += "é";
    expected += "…";
    for (int i = 0; i < 21; ++i) expected += "é";
    expected += "ü";
    EXPECT_EQ(QRTool::shownText(longer), expected);
}

}  // namespace qr_tool_test
}  // namespace nimbril
