#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>
#include <filesystem>

#include "app/design/notch_palette.h"
#include "app/design/pasted_utf8.h"
#include "app/design/qt_colors.h"
#include "app/design/text_entry_qml.h"
#include "app/platform/file_panels/recording_file_panels.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/pasteboard/paste_text_reader.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/screen_color/fake_screen_color_sampler.h"
#include "app/render/controls/tool_controls_qml.h"
#include "app/render/tool_page/tool_block_values.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/tools/tool_session.h"
#include "tests/support/view_harness.h"

namespace nimbril::testing {
namespace tool_page_view_test {

// A tool whose runs wait for the test to answer them.
class WaitingTool final : public NotchTool {
public:
    explicit WaitingTool(ToolDescriptor descriptor) : m_descriptor(std::move(descriptor)) {}
    const ToolDescriptor& descriptor() const override { return m_descriptor; }
    void run(const std::string& action, const ToolValues&, const RunContext& context, RunDone done) override {
        actions.push_back(action);
        contexts.push_back(context);
        pending.push_back(std::move(done));
    }
    std::vector<std::string> actions;
    std::vector<RunContext> contexts;
    std::vector<RunDone> pending;

private:
    ToolDescriptor m_descriptor;
};

ToolDescriptor toolWith(std::vector<ToolActionSpec> actions) {
    ToolDescriptor d{"tool.test", "Test", "wrench"};
    ToolField input;
    input.id = "input";
    input.kind = {ToolFieldKind::Code{}};
    d.fields = {input};
    d.actions = std::move(actions);
    return d;
}

class ToolPageModelTest : public ::testing::Test {
protected:
    void open(ToolDescriptor descriptor) {
        tool = std::make_shared<WaitingTool>(std::move(descriptor));
        session = ToolSession::make(tool, {scheduler, nullptr, [](std::function<void()> work) { work(); }});
        model.setSession(session);
        model.setServices({&pasteboard, nullptr, {}, {}});
    }
    void TearDown() override {
        if (tool) tool->pending.clear();
    }

    ManualClock clock{100};
    ManualScheduler scheduler{clock};
    MemoryPasteboard pasteboard;
    ToolPageModel model{scheduler};
    std::shared_ptr<WaitingTool> tool;
    std::shared_ptr<ToolSession> session;
};

TEST_F(ToolPageModelTest, WorkingShowsAt03AndProgressAt04OnlyWhileRunning) {
    open(toolWith({{"go", "Go", std::nullopt, VeskAction::Role::Primary}}));
    struct Case {
        double after;
        bool working;
        bool progress;
    };
    model.press(QStringLiteral("go"));
    ASSERT_TRUE(model.running());
    const Case cases[] = {{0.29, false, false}, {0.02, true, false}, {0.1, true, true}};
    for (const auto& c : cases) {
        scheduler.advance(c.after);
        EXPECT_EQ(model.showsWorking(), c.working) << c.after;
        EXPECT_EQ(model.showsProgress(), c.progress) << c.after;
    }
    tool->pending.back()(std::vector<ToolBlock>{ToolBlock::status("Done", Tone::Positive)});
    EXPECT_FALSE(model.running());
    EXPECT_FALSE(model.showsWorking());
    EXPECT_FALSE(model.showsProgress());
    ASSERT_EQ(model.blocks().size(), 1);
    EXPECT_EQ(model.blocks()[0].toMap().value("kind").toString(), "status");
    // A run under 0.3 s never shows the working line.
    model.press(QStringLiteral("go"));
    scheduler.advance(0.2);
    tool->pending.back()(std::vector<ToolBlock>{});
    scheduler.advance(1);
    EXPECT_FALSE(model.showsWorking());
}

TEST_F(ToolPageModelTest, ProgressWithoutLabelOrFraction) {
    open(toolWith({{"go", "Go", std::nullopt, VeskAction::Role::Primary}}));
    model.press(QStringLiteral("go"));
    EXPECT_EQ(model.progressLabel(), QStringLiteral("Working…"));
    EXPECT_FALSE(model.progressFraction().isValid());
    tool->contexts.back().report({0.5, std::string("Reading")});
    EXPECT_EQ(model.progressLabel(), QStringLiteral("Reading"));
    EXPECT_DOUBLE_EQ(model.progressFraction().toDouble(), 0.5);
    // Buttons refuse presses while running; Cancel stops the pressed run.
    model.press(QStringLiteral("go"));
    EXPECT_EQ(tool->actions.size(), 1u);
    model.cancel();
    EXPECT_TRUE(tool->contexts.back().cancel.isCancelled());
}

TEST_F(ToolPageModelTest, WhichButtonLooksPrimaryAndWhatReturnPresses) {
    struct Case {
        const char* name;
        std::vector<ToolActionSpec> actions;
        std::vector<bool> primaries;
        bool returnPresses;
    };
    ToolActionSpec hiddenPrimary{"auto", "Auto", std::nullopt, VeskAction::Role::Primary};
    hiddenPrimary.hidden = true;
    const Case cases[] = {
        {"a primary", {{"a", "A"}, {"b", "B", std::nullopt, VeskAction::Role::Primary}}, {false, true}, true},
        {"none: the first looks primary", {{"a", "A"}, {"b", "B"}}, {true, false}, false},
        {"a hidden primary: none looks primary and Return presses nothing",
         {hiddenPrimary, {"a", "A"}},
         {false},
         false},
    };
    for (const auto& c : cases) {
        open(toolWith(c.actions));
        const QVariantList buttons = model.buttons();
        ASSERT_EQ(buttons.size(), static_cast<qsizetype>(c.primaries.size())) << c.name;
        for (std::size_t i = 0; i < c.primaries.size(); ++i)
            EXPECT_EQ(buttons[static_cast<qsizetype>(i)].toMap().value("primary").toBool(), c.primaries[i]) << c.name;
        EXPECT_EQ(model.pressPrimary(), c.returnPresses) << c.name;
        tool->pending.clear();
    }
}

TEST_F(ToolPageModelTest, CopiesGoToThePasteboardConcealedForSecrets) {
    open(toolWith({}));
    model.copy(QStringLiteral("s3cret"), true);
    EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::concealed);
    EXPECT_EQ(pasteboard.text, "s3cret");
    model.copy(QStringLiteral("#7C3AED"), false);
    EXPECT_EQ(pasteboard.kind, MemoryPasteboard::Kind::plain);
    EXPECT_FALSE(model.copyImage(QStringLiteral("/no/such/picture.png")));
    EXPECT_EQ(pasteboard.writes, 2);
}

TEST_F(ToolPageModelTest, ThePageDrawsTheFormAndButtonsAndAPressRuns) {
    ToolDescriptor d = toolWith({{"go", "Go", std::nullopt, VeskAction::Role::Primary}, {"other", "Other"}});
    ToolField left;
    left.id = "left";
    left.kind = {ToolFieldKind::Text{}};
    left.width = ToolField::Width::half;
    ToolField right = left;
    right.id = "right";
    d.fields = {left, right};
    open(d);
    ViewHarness view;
    const QString doc = QStringLiteral(
        "Item { property QtObject page; width: 400; height: 200;"
        " ToolPage { objectName: \"page\"; width: 400; model: parent.page } }");
    ASSERT_TRUE(view.load(doc, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    view.grab();
    // Halves of a 400-point line: 196 wide, the second from 204, bottom-aligned.
    const auto leftField = view.items(QStringLiteral("field_left"));
    const auto rightField = view.items(QStringLiteral("field_right"));
    ASSERT_EQ(leftField.size(), 1);
    ASSERT_EQ(rightField.size(), 1);
    EXPECT_NEAR(leftField[0]->width(), 196, 0.01);
    EXPECT_NEAR(rightField[0]->mapToItem(view.item(QStringLiteral("page")), QPointF(0, 0)).x(), 204, 0.01);
    QList<QQuickItem*> buttons;
    for (QQuickItem* button : view.items(QStringLiteral("toolButton")))
        if (button->isVisible()) buttons.append(button);
    ASSERT_EQ(buttons.size(), 2) << "the progress's Cancel is hidden";
    view.click(QRectF(buttons[0]->mapToScene({0, 0}), buttons[0]->size()).center());
    ASSERT_EQ(tool->actions.size(), 1u);
    EXPECT_EQ(tool->actions[0], "go");
    EXPECT_FALSE(buttons[1]->isEnabled()) << "buttons wait while a run goes on";
}

// Number, toggle, pairs and file fields are drawn by the kit's controls on the page, and an edit
// through them reaches the session.
TEST_F(ToolPageModelTest, TheKitsControlsDrawNumberToggleFileAndPairsFields) {
    ToolDescriptor d = toolWith({{"go", "Go"}});
    struct Case {
        const char* id;
        ToolFieldKind kind;
        const char* control;
    };
    const std::vector<Case> cases = {
        {"count", {ToolFieldKind::Number{1.0, 10.0, 1.0, {}}}, "toolStepper"},
        {"ratio", {ToolFieldKind::Number{0.0, 1.0, {}, {}}}, "toolNumberInput"},
        {"strict", {ToolFieldKind::Toggle{}}, "notchSwitch"},
        {"headers", {ToolFieldKind::Pairs{}}, "toolPairsInput"},
        {"picture", {ToolFieldKind::File{{"public.image"}, false}}, "toolFileWell"},
    };
    for (const Case& c : cases) {
        ToolField field;
        field.id = c.id;
        field.label = std::string("Label ") + c.id;
        field.kind = c.kind;
        d.fields.push_back(field);
    }
    open(d);
    ViewHarness view;
    const QString doc = QStringLiteral(
        "Item { property QtObject page; width: 400; height: 420;"
        " ToolPage { objectName: \"page\"; width: 400; model: parent.page } }");
    ASSERT_TRUE(view.load(doc, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    view.grab();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto fields = view.items(QStringLiteral("field_") + QLatin1String(c.id));
        ASSERT_EQ(fields.size(), 1);
        bool drawn = false;
        for (QQuickItem* control : view.items(QLatin1String(c.control)))
            drawn |= control->isVisible() && fields[0]->isAncestorOf(control);
        EXPECT_TRUE(drawn) << "the kit's " << c.control << " draws the field";
    }
    EXPECT_EQ(model.fieldItem(QStringLiteral("strict")), model.fieldItem(QStringLiteral("strict")))
        << "one item per field";
    EXPECT_EQ(model.fieldItem(QStringLiteral("nothing")), nullptr);
    view.grab();

    QQuickItem* toggle = nullptr;
    for (QQuickItem* control : view.items(QStringLiteral("notchSwitch")))
        if (control->isVisible()) toggle = control;
    ASSERT_NE(toggle, nullptr);
    QQuickItem* track = nullptr;
    for (QQuickItem* part : view.items(QStringLiteral("switchTrack")))
        if (toggle->isAncestorOf(part)) track = part;
    ASSERT_NE(track, nullptr);
    view.click(QRectF(track->mapToScene({0, 0}), track->size()).center());
    const auto found = session->values().values.find("strict");
    ASSERT_NE(found, session->values().values.end()) << "the switch's press reached the session";
    ASSERT_NE(found->second.as<bool>(), nullptr);
    EXPECT_TRUE(*found->second.as<bool>());
}

// A stepper and a toggle without widths share a line: side by side at their own widths, 16 apart and
// centred, while they fit; stacked 6 apart from the left edge when they do not. Both stay on the page.
TEST_F(ToolPageModelTest, WidthlessSteppersAndTogglesShareALineAtTheirOwnWidths) {
    ToolDescriptor d = toolWith({{"go", "Go"}});
    ToolField quality;
    quality.id = "quality";
    quality.label = "Quality";
    quality.kind = {ToolFieldKind::Number{10.0, 100.0, 5.0, "%"}};
    ToolField strip;
    strip.id = "strip";
    strip.label = "Remove location and camera details";
    strip.kind = {ToolFieldKind::Toggle{}};
    d.fields = {quality, strip};
    open(d);
    for (const double width : {520.0, 300.0}) {
        SCOPED_TRACE(width);
        ViewHarness view;
        const QString doc = QStringLiteral(
                                "Item { property QtObject page; width: %1; height: 300;"
                                " ToolPage { objectName: \"page\"; width: %1; model: parent.page } }")
                                .arg(width);
        ASSERT_TRUE(view.load(doc, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* page = view.item(QStringLiteral("page"));
        const auto first = view.items(QStringLiteral("field_quality"));
        const auto second = view.items(QStringLiteral("field_strip"));
        ASSERT_EQ(first.size(), 1);
        ASSERT_EQ(second.size(), 1);
        const QRectF a(first[0]->mapToItem(page, QPointF(0, 0)), first[0]->size());
        const QRectF b(second[0]->mapToItem(page, QPointF(0, 0)), second[0]->size());
        EXPECT_GT(a.width(), 0);
        EXPECT_GT(b.width(), 0);
        EXPECT_LT(a.width(), width) << "at its own width, not the line's";
        if (width > 400) {
            EXPECT_NEAR(b.left() - a.right(), 16, 0.5);
            EXPECT_NEAR(a.left(), width - b.right(), 0.5) << "centred";
            EXPECT_NEAR(a.bottom(), b.bottom(), 0.5);
        } else {
            EXPECT_NEAR(a.left(), 0, 0.01);
            EXPECT_NEAR(b.left(), 0, 0.01);
            EXPECT_NEAR(b.top() - a.bottom(), 6, 0.5) << "stacked";
        }
        EXPECT_LE(b.right(), width + 0.01) << "the toggle stays on the page";
    }
}

// Save…: the dialog inside the application's activation with the notch stepped aside, both given
// back whatever the answer; a copy lands whole or not at all, and a failed one keeps the old file.
struct SaveCase {
    const char* name;
    enum class Answer { cancel, fresh, existing, unwritable } answer;
    const char* expected;  // the target's contents afterwards; null: no target file
    bool confirms;
};

class ToolPageSaveTest : public ToolPageModelTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(ToolPageSaveTest, SavesThroughTheDialogAndKeepsTheOldFileOnFailure) {
    const SaveCase& c = GetParam();
    open(toolWith({{"go", "Go"}}));
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string source = folder.filePath(QStringLiteral("code.png")).toStdString();
    ASSERT_TRUE(writeFileAtomically(source, "new picture").ok());
    // A name so long that no temporary file fits beside it: the write fails before the rename.
    const std::string target =
        folder.filePath(QString(c.answer == SaveCase::Answer::unwritable ? 250 : 8, QChar(u'k'))).toStdString();
    if (c.answer != SaveCase::Answer::fresh) {
        QFile old(QString::fromStdString(target));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        ASSERT_EQ(old.write("old picture"), 11);
    }

    RecordingFilePanels panels;
    if (c.answer != SaveCase::Answer::cancel) panels.saveAnswer = target;
    std::vector<std::string> steps;
    model.setServices({&pasteboard,
                       nullptr,
                       {},
                       {},
                       &panels,
                       [&](bool on) { steps.push_back(on ? "take" : "release"); },
                       [&](bool aside) { steps.push_back(aside ? "aside" : "back"); }});
    QSignalSpy saved(&model, &ToolPageModel::saved);
    EXPECT_TRUE(model.save(QString::fromStdString(source)));

    ASSERT_EQ(panels.saved.size(), 1u);
    EXPECT_EQ(panels.saved[0].suggestedName, "code.png");
    EXPECT_EQ(panels.saved[0].extensions, std::vector<std::string>{"png"}) << "the dialog offers the file's own kind";
    EXPECT_EQ(steps, (std::vector<std::string>{"take", "aside", "release", "back"}));
    std::string contents;
    if (c.expected) {
        ASSERT_TRUE(readWholeFile(target, contents));
        EXPECT_EQ(contents, c.expected);
    } else {
        EXPECT_FALSE(std::filesystem::exists(target));
    }
    EXPECT_EQ(saved.count(), c.confirms ? 1 : 0);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).size(), c.expected ? 2 : 1)
        << "no temporary file is left behind";
}

INSTANTIATE_TEST_SUITE_P(Answers, ToolPageSaveTest,
                         ::testing::Values(SaveCase{"cancelled", SaveCase::Answer::cancel, "old picture", false},
                                           SaveCase{"fresh", SaveCase::Answer::fresh, "new picture", true},
                                           SaveCase{"replaced", SaveCase::Answer::existing, "new picture", true},
                                           SaveCase{"failed", SaveCase::Answer::unwritable, "old picture", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToolPageModelTest, SaveNeedsADialogAndARegularFile) {
    open(toolWith({{"go", "Go"}}));
    QTemporaryDir folder;
    EXPECT_FALSE(model.save(folder.filePath(QStringLiteral("code.png")))) << "no dialog";
    RecordingFilePanels panels;
    model.setServices({&pasteboard, nullptr, {}, {}, &panels});
    EXPECT_FALSE(model.save(folder.filePath(QStringLiteral("missing.png"))));
    EXPECT_FALSE(model.save(folder.path())) << "a folder is no picture";
    EXPECT_TRUE(panels.saved.empty());
}

// Every block kind, drawn in one column.
std::vector<ToolBlock> everyBlock(const QString& imagePath) {
    std::vector<ToolBlock> blocks;
    blocks.push_back(ToolBlock::status("Valid JSON", Tone::Positive));
    blocks.push_back(ToolBlock::status("Expired", Tone::Critical));
    blocks.push_back({ToolBlock::Heading{"Decoded"}});
    blocks.push_back({ToolBlock::Text{"A plain paragraph of text that explains the answer."}});
    blocks.push_back({ToolBlock::Code{"{\n  \"name\": \"nimbril\",\n  \"version\": \"1.2.3\"\n}", std::nullopt}});
    blocks.push_back({ToolBlock::Code{"hunter2-secret", std::string("secret")}});
    blocks.push_back({ToolBlock::Table{{{"Version", "1.2.3"},
                                        {"Expires", "in 3 days", std::nullopt, Tone::Warning},
                                        {"Homepage", "example.com", std::string("https://example.com")}}}});
    blocks.push_back({ToolBlock::CodeTable{{{"sha256", "9f86d081884c7d65"}}}});
    blocks.push_back({ToolBlock::Color{"#7c3aed"}});
    blocks.push_back({ToolBlock::Marked{"The quick brown fox", {{4, 5}, {10, 0}, {16, 3}}}});
    blocks.push_back({ToolBlock::Headline{"42 px", std::string("2.625 rem")}});
    blocks.push_back({ToolBlock::Specimen{"#ffffff", "#7c3aed"}});
    blocks.push_back({ToolBlock::Image{QUrl::fromLocalFile(imagePath).toString().toStdString()}});
    blocks.push_back({ToolBlock::Files{{QUrl::fromLocalFile(imagePath).toString().toStdString()}}});
    return blocks;
}

QQuickItem* first(ViewHarness& view, const char* name) {
    const auto found = view.items(QString::fromLatin1(name));
    return found.isEmpty() ? nullptr : found.front();
}

QRectF sceneRect(QQuickItem* item) { return item ? QRectF(item->mapToScene({0, 0}), item->size()) : QRectF(); }

const QString kBlocks = QStringLiteral(R"(
Column {
    property var blocks: []
    width: 400
    spacing: 10
    Repeater {
        model: parent.blocks
        delegate: ToolBlockView { required property var modelData; block: modelData; width: 400 }
    }
})");

TEST(ToolBlockViews, EveryKindDraws) {
    QTemporaryDir folder;
    const QString imagePath = folder.filePath(QStringLiteral("dot.png"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(imagePath));
    QVariantList blocks;
    for (const ToolBlock& block : everyBlock(imagePath))
        blocks.push_back(toolBlockValue(block, folder.path().toStdString()));
    ViewHarness view;
    ASSERT_TRUE(view.load(kBlocks, {{"blocks", blocks}})) << view.errors().toStdString();
    ViewHarness::wait(50);
    view.grab();
    for (const char* kind : {"status", "heading", "text", "code", "table", "codeTable", "color", "marked", "headline",
                             "specimen", "image", "files"})
        EXPECT_FALSE(view.items(QStringLiteral("toolBlock_") + QLatin1String(kind)).isEmpty()) << kind;

    // The swatch: its colour, and the label in white ink on it.
    const QRectF swatch = sceneRect(first(view, "toolSwatch"));
    EXPECT_EQ(swatch.height(), 64);
    EXPECT_TRUE(colorNear(view.colorAt(swatch.center()), QColor(0x7c, 0x3a, 0xed), 6));
    QQuickItem* label = first(view, "swatchLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("text").toString(), "#7C3AED");
    EXPECT_NEAR(label->property("color").value<QColor>().alphaF(), 0.94, 0.01);
    // A hairline between the first table's rows, none above the first.
    EXPECT_EQ(view.items(QStringLiteral("tableHairline")).size(), 4);
    // The image was made inside the private folder: Save… rather than Show in Files.
    bool saves = false;
    for (QQuickItem* button : view.items(QStringLiteral("toolButton")))
        if (button->property("title").toString() == QStringLiteral("Save…") && button->isVisible()) saves = true;
    EXPECT_TRUE(saves);
    // The preview is white under a picture; the red picture shows.
    const QRectF preview = sceneRect(first(view, "imagePreview"));
    EXPECT_TRUE(colorNear(view.colorAt(preview.center()), Qt::red, 6));
}

// A row of a files block shows its file in Files when clicked and drags it out when moved.
TEST(ToolBlockViews, AFileRowDragsItsFileOutAndAClickShowsIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("My Report.pdf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("pdf");
    file.close();
    struct Case {
        const char* name;
        QPointF by;
        bool revealed;
    };
    const Case cases[] = {{"a 2-point move is a click", {2, 0}, true}, {"a 4-point move drags", {4, 0}, false}};
    auto& drags = viewServices().fileDrags;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drags.dragged.clear();
        drags.revealed.clear();
        drags.accepts = true;
        const ToolBlock block{ToolBlock::Files{{QUrl::fromLocalFile(path).toString().toStdString()}}};
        ViewHarness view;
        ASSERT_TRUE(view.load(kBlocks, {{"blocks", QVariantList{toolBlockValue(block, "/nowhere")}}}))
            << view.errors().toStdString();
        view.grab();
        QQuickItem* row = first(view, "toolFileDrag");
        ASSERT_NE(row, nullptr);
        const QPointF from = sceneRect(row).center();
        QTest::mousePress(&view.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QTest::mouseMove(&view.window(), (from + c.by).toPoint());
        QTest::mouseRelease(&view.window(), Qt::LeftButton, Qt::NoModifier, (from + c.by).toPoint());
        const std::vector<std::filesystem::path> one{path.toStdString()};
        using Lists = std::vector<std::vector<std::filesystem::path>>;
        EXPECT_EQ(drags.revealed, c.revealed ? Lists{one} : Lists{});
        EXPECT_EQ(drags.dragged.size(), c.revealed ? 0u : 1u);
        if (!drags.dragged.empty()) {
            EXPECT_EQ(drags.dragged.front(), one);
        }
    }
}

TEST(ToolBlockViews, ACopyGlyphConfirmsUntilOneSecondTwoAfterTheFirstPress) {
    const QString doc = QStringLiteral(R"(
Item {
    property string copied
    property int copies: 0
    width: 40; height: 40
    CopyGlyph { objectName: "glyph"; text: "abc"; isShown: false; onCopyAsked: (t, s) => { parent.copied = t; parent.copies++; } }
})");
    ViewHarness view;
    ASSERT_TRUE(view.load(doc)) << view.errors().toStdString();
    QQuickItem* glyph = view.item(QStringLiteral("glyph"));
    EXPECT_EQ(glyph->opacity(), 0);
    view.click(view.geometry(QStringLiteral("glyph")).center());
    EXPECT_EQ(view.root()->property("copied").toString(), "abc");
    EXPECT_TRUE(glyph->property("confirming").toBool());
    ViewHarness::wait(500);
    view.click(view.geometry(QStringLiteral("glyph")).center());
    EXPECT_EQ(view.root()->property("copies").toInt(), 2);
    ViewHarness::wait(800);
    EXPECT_FALSE(glyph->property("confirming").toBool());
}

TEST(ToolBlockViews, APlainButtonFillsOnlyOnHoverAPrimaryAlways) {
    const QString doc = QStringLiteral(R"(
Row {
    spacing: 10
    ToolButton { objectName: "plain"; title: "Minify"; icon: "arrow" }
    ToolButton { objectName: "plainNoIcon"; title: "Minify" }
    ToolButton { objectName: "primary"; title: "Format"; primary: true }
})");
    ViewHarness view;
    ASSERT_TRUE(view.load(doc)) << view.errors().toStdString();
    view.grab();
    const QRectF plain = view.geometry(QStringLiteral("plain"));
    const QRectF primary = view.geometry(QStringLiteral("primary"));
    EXPECT_EQ(plain.height(), 24);
    EXPECT_EQ(plain.width(), view.geometry(QStringLiteral("plainNoIcon")).width());
    const QPointF edge(4, 12);
    EXPECT_TRUE(colorNear(view.colorAt(plain.topLeft() + edge), Qt::black, 4));
    EXPECT_TRUE(
        colorNear(view.colorAt(primary.topLeft() + edge), over(toQColor(NotchPalette::primary), Qt::black), 12));
    view.hover(plain.center());
    ViewHarness::wait(300);
    view.grab();
    EXPECT_FALSE(colorNear(view.colorAt(plain.topLeft() + edge), Qt::black, 4));
}

// The page as the panel holds it: 400 wide under a 560-point window.
const QString kPage = QStringLiteral(
    "Item { property QtObject page; width: 400; height: 560;"
    " ToolPage { objectName: \"page\"; width: 400; model: parent.page } }");

QRectF shownRect(QQuickItem* item) { return QRectF(item->mapToScene({0, 0}), item->size()); }

QQuickItem* shownItem(ViewHarness& view, const QString& name) {
    for (QQuickItem* item : view.items(name))
        if (item->isVisible()) return item;
    return nullptr;
}

// Another program's text, as a paste's reader hands it over: at once.
class ReadyPaste final : public PasteTextReader {
public:
    explicit ReadyPaste(PastedText text) : m_text(std::move(text)) {}
    void read(bool, std::function<void(SelectionBytes)> answer) override {
        answer({SelectionBytes::Outcome::Read, *m_text.utf8});
    }
    void readPasted(bool, std::function<void(PastedText)> answer) override { answer(m_text); }

private:
    PastedText m_text;
};

// A paste longer than the editor holds goes into the session as the UTF-8 made where it was read,
// and the field is handed the pasted characters themselves at every redraw: nothing of it is made
// again on the main thread. A typed text is made once, and equal characters that are not the
// paste's own are never taken for it.
TEST_F(ToolPageModelTest, ALongPasteGoesInAsItWasReadAndComesBackUnmadeAtEachRedraw) {
    open(toolWith({}));
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    view.grab();
    QQuickItem* editor = shownItem(view, QStringLiteral("textInputEditor"));
    ASSERT_TRUE(editor);
    std::string bytes;
    for (int line = 0; bytes.size() < 300'000; ++line) bytes += "line " + std::to_string(line) + " \u00e9t\u00e9\n";
    const PastedText pasted = PastedText::of({SelectionBytes::Outcome::Read, bytes});
    ReadyPaste reader(pasted);
    TextEntryQml::instance().bindReader(&reader);
    TextEntryQml::instance().paste(editor, false, -1);
    TextEntryQml::instance().bindReader(nullptr);

    const auto held = [&] { return session->values().sharedText("input").value_or(ToolText()); };
    const auto shown = [&] {
        return model.values()[QStringLiteral("input")].toMap()[QStringLiteral("text")].toString();
    };
    EXPECT_EQ(held().str(), bytes);
    EXPECT_EQ(held().data(), pasted.utf8->data()) << "the UTF-8 made as it was read";
    EXPECT_EQ(shown().constData(), pasted.text.constData()) << "the characters pasted";
    session->setRunning(true);
    session->setRunning(false);
    EXPECT_EQ(shown().constData(), pasted.text.constData()) << "a redraw hands the same characters";

    model.editText(QStringLiteral("input"), QStringLiteral("typed"));
    EXPECT_EQ(held().str(), "typed");
    const QString typed = shown();
    EXPECT_EQ(typed, QStringLiteral("typed"));
    session->setRunning(true);
    EXPECT_EQ(shown().constData(), typed.constData()) << "made once for as long as the field holds it";
    session->setRunning(false);

    {
        const PastedUtf8::Going going(pasted.text, pasted.utf8);
        model.editText(QStringLiteral("input"), QString(pasted.text.constData(), pasted.text.size()));
    }
    EXPECT_EQ(held().str(), bytes);
    EXPECT_NE(held().data(), pasted.utf8->data()) << "a copy of the paste's characters is made anew";
    EXPECT_EQ(PastedUtf8::of(pasted.text), nullptr) << "known only while the paste goes in";
}

void wheel(ViewHarness& view, QPointF point, double dy) {
    QWheelEvent event(point, view.window().mapToGlobal(point), QPoint(), QPoint(0, int(dy * 8)), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&view.window(), &event);
}

// An answer longer than the page: the page stays within 416 points and the wheel brings the
// code block's last line and its notice of hidden lines into view.
TEST_F(ToolPageModelTest, ALongAnswerScrollsInsideThePageToItsNotice) {
    open(toolWith({{"go", "Go", std::nullopt, VeskAction::Role::Primary}}));
    std::string lines;
    for (int i = 1; i <= 320; ++i) lines += "  " + std::to_string(i) + ",\n";
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    model.press(QStringLiteral("go"));
    tool->pending.back()(std::vector<ToolBlock>{ToolBlock::status("Valid JSON", Tone::Positive),
                                                {ToolBlock::Code{lines, std::nullopt}}});
    // The code field has taken the keys by then, as it does once the page shows.
    ViewHarness::wait(300);
    view.grab();
    QQuickItem* page = view.item(QStringLiteral("page"));
    QQuickItem* scroll = view.item(QStringLiteral("toolPageScroll"));
    QQuickItem* notice = shownItem(view, QStringLiteral("codeNotice"));
    ASSERT_NE(scroll, nullptr);
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->property("text").toString(), QStringLiteral("21 more lines · Copy to get everything"));
    EXPECT_NEAR(page->height(), 416, 0.5) << "the page holds 416 points of its answer";
    const QRectF viewport = shownRect(scroll);
    EXPECT_FALSE(viewport.contains(shownRect(notice))) << "the notice starts out of sight";

    for (int turn = 0; turn < 400 && scroll->property("offset").toDouble() < scroll->property("maxOffset").toDouble();
         ++turn)
        wheel(view, viewport.center(), -120);
    ViewHarness::wait(400);
    view.grab();
    EXPECT_GT(scroll->property("maxOffset").toDouble(), 3000) << "the whole answer is laid out";
    EXPECT_DOUBLE_EQ(scroll->property("offset").toDouble(), scroll->property("maxOffset").toDouble());
    EXPECT_TRUE(viewport.contains(shownRect(notice))) << "the wheel reached the end";
}

// A code field longer than eight rows scrolls inside its box and keeps the caret in view; its rows
// are as tall as its font draws them.
TEST_F(ToolPageModelTest, ACodeFieldScrollsToItsCaret) {
    // Code in the code font, and a script in the prose font, whose rows are drawn taller.
    for (const bool prose : {false, true}) {
        SCOPED_TRACE(prose ? "prose" : "code");
        ToolDescriptor d = toolWith({{"go", "Go"}});
        if (prose) d.fields[0].kind = {ToolFieldKind::Code{"prose"}};
        open(d);
        std::string json = "[\n";
        for (int i = 1; i <= 20; ++i) json += "  " + std::to_string(i) + ",\n";
        json += "  21\n]";
        session->setValue(ToolValue::text(json), "input");
        ViewHarness view;
        ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* editor = shownItem(view, QStringLiteral("textInputEditor"));
        QQuickItem* box = shownItem(view, QStringLiteral("textInputScroll"));
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(box, nullptr);
        const int lineCount = editor->property("lineCount").toInt();
        ASSERT_EQ(lineCount, 23);
        const double drawn = editor->property("contentHeight").toDouble() / lineCount;
        EXPECT_NEAR(box->height(), 8 * std::max(14.0, drawn) + 2, 0.5)
            << "eight rows, none shorter than the font draws them";
        EXPECT_GE(box->height(), 8 * drawn) << "eight whole rows show";

        editor->forceActiveFocus();
        editor->setProperty("cursorPosition", static_cast<int>(json.size()));
        ViewHarness::wait(400);
        const QRectF caret = editor->property("cursorRectangle").toRectF();
        const QRectF caretInScene(editor->mapToScene(caret.topLeft()), caret.size());
        EXPECT_GT(box->property("offset").toDouble(), 0);
        EXPECT_TRUE(shownRect(box).adjusted(0, -0.5, 0, 0.5).contains(caretInScene)) << "the caret's line shows";
        wheel(view, shownRect(box).center(), 15 * 40);
        ViewHarness::wait(50);
        EXPECT_DOUBLE_EQ(box->property("offset").toDouble(), 0) << "the wheel moves the field";
    }
}

// A table value runs to three lines at most; the rest is cut.
TEST(ToolBlockViews, ATableValueIsCutAfterThreeLines) {
    std::string words;
    for (int i = 0; i < 60; ++i) words += "value ";
    const ToolBlock block{ToolBlock::Table{{{"Short", "one line"}, {"Long", words}}}};
    ViewHarness view;
    ASSERT_TRUE(view.load(kBlocks, {{"blocks", QVariantList{toolBlockValue(block, "/nowhere")}}}))
        << view.errors().toStdString();
    view.grab();
    const auto values = view.items(QStringLiteral("tableValue"));
    ASSERT_EQ(values.size(), 2);
    const double row = values[0]->property("contentHeight").toDouble();
    ASSERT_GT(values[1]->property("lineCount").toInt(), 3);
    const QRectF shown = values[1]->parentItem()->mapRectToScene(
        QRectF(0, 0, values[1]->parentItem()->width(), values[1]->parentItem()->height()));
    EXPECT_NEAR(shown.height(), 3 * row, 1.5);
    EXPECT_TRUE(values[1]->parentItem()->clip());
    const QRectF table = sceneRect(first(view, "toolTable"));
    EXPECT_LT(table.height(), 2 * 30 + 3 * row) << "the row is as tall as its three lines";
}

// The blocks in a window tall enough for a picture that arrives after the first layout.
const QString kTallBlocks = QStringLiteral(R"(
Item {
    property var blocks: []
    width: 400
    height: 200
    Column {
        width: 400
        spacing: 10
        Repeater {
            model: parent.parent.blocks
            delegate: ToolBlockView { required property var modelData; block: modelData; width: 400 }
        }
    }
})");

// A table's link row tells its whole address as its tooltip once the pointer rests on it; a plain
// row has none.
TEST(ToolBlockViews, ALinkRowShowsItsAddressAsItsTooltip) {
    const std::string address = "https://example.com/docs/tools/a-long-path-that-the-row-shortens?section=links";
    const ToolBlock block{ToolBlock::Table{{{"Plain", "one line"}, {"Docs", "the guide", address}}}};
    ViewHarness view;
    ASSERT_TRUE(view.load(kTallBlocks, {{"blocks", QVariantList{toolBlockValue(block, "/nowhere")}}}))
        << view.errors().toStdString();
    view.grab();
    const auto values = view.items(QStringLiteral("tableValue"));
    ASSERT_EQ(values.size(), 2);
    struct Case {
        const char* name;
        QQuickItem* row;
        QStringList tips;
    };
    for (const Case& c :
         {Case{"the plain row", values[0], {}}, Case{"the link row", values[1], {QString::fromStdString(address)}}}) {
        SCOPED_TRACE(c.name);
        view.hover(sceneRect(c.row).center());
        ViewHarness::wait(1100);
        EXPECT_EQ(view.shownTips(), c.tips);
    }
}

// A picture keeps its proportions, whole and centred on its own white box, whatever its shape.
TEST(ToolBlockViews, APictureShowsWholeAtItsOwnProportions) {
    struct Case {
        int width;
        int height;
        QSizeF shown;
    };
    const Case cases[] = {{400, 200, {140, 70}}, {120, 300, {56, 140}}, {8, 8, {140, 140}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("picture.png"));
        // Left half red, right half blue: both halves must show.
        QImage picture(c.width, c.height, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        for (int y = 0; y < c.height; ++y)
            for (int x = c.width / 2; x < c.width; ++x) picture.setPixelColor(x, y, Qt::blue);
        ASSERT_TRUE(picture.save(path));
        const ToolBlock block{ToolBlock::Image{QUrl::fromLocalFile(path).toString().toStdString()}};
        ViewHarness view;
        ASSERT_TRUE(view.load(kTallBlocks, {{"blocks", QVariantList{toolBlockValue(block, "/nowhere")}}}))
            << view.errors().toStdString();
        ViewHarness::wait(100);
        view.grab();
        const QRectF preview = sceneRect(first(view, "imagePreview"));
        EXPECT_EQ(preview.size(), c.shown);
        const double mid = preview.center().y();
        for (const double y : {preview.top() + preview.height() / 4, mid, preview.bottom() - preview.height() / 4}) {
            EXPECT_TRUE(colorNear(view.colorAt({preview.left() + preview.width() / 4, y}), Qt::red, 8)) << y;
            EXPECT_TRUE(colorNear(view.colorAt({preview.right() - preview.width() / 4, y}), Qt::blue, 8)) << y;
        }
        EXPECT_TRUE(colorNear(view.colorAt({preview.left() + 2, mid}), Qt::red, 8)) << "no white before the picture";
        EXPECT_TRUE(colorNear(view.colorAt({preview.right() - 2, mid}), Qt::blue, 8)) << "none after it";
        EXPECT_TRUE(colorNear(view.colorAt(preview.topLeft() + QPointF(0.5, 0.5)), Qt::black, 8)) << "rounded";
        EXPECT_TRUE(colorNear(view.colorAt(preview.bottomRight() - QPointF(0.5, 0.5)), Qt::black, 8));
        const QRectF buttons = sceneRect(first(view, "toolButton"));
        EXPECT_NEAR(buttons.left(), preview.right() + 8, 0.5) << "the buttons follow the picture";
    }
}

// A picture's preview shows its file in Files when clicked and carries it out when dragged.
TEST(ToolBlockViews, APicturesPreviewDragsItsFileOutAndAClickShowsIt) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("code.png"));
    QImage picture(20, 10, QImage::Format_ARGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(path));
    auto& drags = viewServices().fileDrags;
    for (const double by : {2.0, 6.0}) {
        SCOPED_TRACE(by);
        drags.dragged.clear();
        drags.revealed.clear();
        drags.accepts = true;
        const ToolBlock block{ToolBlock::Image{QUrl::fromLocalFile(path).toString().toStdString()}};
        ViewHarness view;
        ASSERT_TRUE(view.load(kBlocks, {{"blocks", QVariantList{toolBlockValue(block, "/nowhere")}}}))
            << view.errors().toStdString();
        ViewHarness::wait(100);
        view.grab();
        QQuickItem* area = first(view, "imageDrag");
        ASSERT_NE(area, nullptr);
        const QPointF from = sceneRect(area).center();
        QTest::mousePress(&view.window(), Qt::LeftButton, Qt::NoModifier, from.toPoint());
        QTest::mouseMove(&view.window(), (from + QPointF(by, 0)).toPoint());
        QTest::mouseRelease(&view.window(), Qt::LeftButton, Qt::NoModifier, (from + QPointF(by, 0)).toPoint());
        const std::vector<std::filesystem::path> one{path.toStdString()};
        EXPECT_EQ(drags.revealed.size(), by < 3 ? 1u : 0u);
        EXPECT_EQ(drags.dragged.size(), by < 3 ? 0u : 1u);
        if (!drags.dragged.empty()) {
            EXPECT_EQ(drags.dragged.front(), one);
        }
    }
}

// Three switches of a third each: a click on the empty end of a cell, just before the next
// switch's label, toggles nothing; a click on a label or a track toggles that switch only.
TEST_F(ToolPageModelTest, ASwitchTakesClicksOnlyOnItselfAndItsLabel) {
    ToolDescriptor d = toolWith({{"go", "Go"}});
    d.fields.clear();
    for (const char* id : {"capitalize", "addNumber", "spaces"}) {
        ToolField toggle;
        toggle.id = id;
        toggle.label = std::string(id);
        toggle.kind = {ToolFieldKind::Toggle{}};
        toggle.width = ToolField::Width::third;
        d.fields.push_back(toggle);
    }
    struct Case {
        const char* name;
        std::function<QPointF(QQuickItem* first, QQuickItem* second)> at;
        const char* toggled;  // null: none
    };
    const auto labelOf = [](QQuickItem* field) {
        for (QQuickItem* child : field->findChildren<QQuickItem*>())
            if (child->objectName() == QStringLiteral("switchLabel")) return child;
        return static_cast<QQuickItem*>(nullptr);
    };
    const auto trackOf = [](QQuickItem* field) {
        for (QQuickItem* child : field->findChildren<QQuickItem*>())
            if (child->objectName() == QStringLiteral("switchTrack")) return child;
        return static_cast<QQuickItem*>(nullptr);
    };
    const Case cases[] = {
        {"the empty end of the first cell",
         [](QQuickItem* first, QQuickItem*) { return shownRect(first).topRight() + QPointF(-3, 7); }, nullptr},
        {"just left of the second label",
         [&](QQuickItem*, QQuickItem* second) { return shownRect(labelOf(second)).topLeft() + QPointF(-2, 7); },
         nullptr},
        {"the second label", [&](QQuickItem*, QQuickItem* second) { return shownRect(labelOf(second)).center(); },
         "addNumber"},
        {"the first track", [&](QQuickItem* first, QQuickItem*) { return shownRect(trackOf(first)).center(); },
         "capitalize"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(d);
        ViewHarness view;
        ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
        view.grab();
        QQuickItem* first = shownItem(view, QStringLiteral("field_capitalize"));
        QQuickItem* second = shownItem(view, QStringLiteral("field_addNumber"));
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(labelOf(second), nullptr);
        ASSERT_NE(trackOf(first), nullptr);
        EXPECT_NEAR(first->width(), (400 + 8) / 3.0 - 8, 0.5) << "a third of the line";
        view.click(c.at(first, second));
        for (const char* id : {"capitalize", "addNumber", "spaces"}) {
            const auto found = session->values().values.find(id);
            const bool on =
                found != session->values().values.end() && found->second.as<bool>() && *found->second.as<bool>();
            EXPECT_EQ(on, c.toggled && std::string(c.toggled) == id) << id;
        }
    }
}

// Colour fields on the page: the field's own placeholder (the kit's when it has none), recent
// picks only at full width, and an eyedropper whose pick lands in the field and tells the tool.
TEST_F(ToolPageModelTest, AColourFieldOnThePageHasItsPlaceholderRecentsAndEyedropper) {
    ToolDescriptor d = toolWith({{"go", "Go"}});
    ToolActionSpec picked{"picked", "Picked"};
    picked.hidden = true;
    d.actions.push_back(picked);
    ToolField own;
    own.id = "own";
    own.kind = {ToolFieldKind::Color{}};
    own.placeholder = "Any color: #hex, rgb(), a name";
    ToolField left = own;
    left.id = "left";
    left.placeholder.reset();
    left.width = ToolField::Width::half;
    ToolField right = left;
    right.id = "right";
    d.fields = {own, left, right};
    open(d);
    FakeScreenColorSampler sampler;
    sampler.answer = SampledColor{1, 0.4, 0, 1};
    ToolControlsQml& controls = ToolControlsQml::instance();
    controls.setRecentPicks({QStringLiteral("#00AA00")});
    int asides = 0;
    controls.bindEyedropper(&sampler, {[&](bool aside) { asides += aside ? 1 : 0; }, [] {}, [] {}});
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    view.grab();
    struct Case {
        const char* id;
        const char* placeholder;
        int recents;
    };
    const Case cases[] = {
        {"own", "Any color: #hex, rgb(), a name", 1}, {"left", "#7C3AED", 0}, {"right", "#7C3AED", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        QQuickItem* field = shownItem(view, QStringLiteral("field_") + QLatin1String(c.id));
        ASSERT_NE(field, nullptr);
        QQuickItem* colorField = nullptr;
        int recents = 0;
        for (QQuickItem* child : field->findChildren<QQuickItem*>())
            if (child->objectName() == QStringLiteral("toolColorField")) colorField = child;
        for (QQuickItem* pick : view.items(QStringLiteral("recentPick")))
            if (pick->isVisible() && field->isAncestorOf(pick)) ++recents;
        ASSERT_NE(colorField, nullptr);
        EXPECT_EQ(colorField->property("placeholder").toString(), QString::fromUtf8(c.placeholder));
        EXPECT_EQ(recents, c.recents);
    }
    EXPECT_NEAR(shownItem(view, QStringLiteral("field_left"))->width(), 196, 0.5);

    QQuickItem* own_ = shownItem(view, QStringLiteral("field_own"));
    QQuickItem* eyedropper = nullptr;
    for (QQuickItem* child : own_->findChildren<QQuickItem*>())
        if (child->objectName() == QStringLiteral("eyedropper")) eyedropper = child;
    ASSERT_NE(eyedropper, nullptr);
    ASSERT_TRUE(eyedropper->isVisible());
    view.click(shownRect(eyedropper).center());
    EXPECT_EQ(asides, 1) << "the notch stepped aside";
    EXPECT_EQ(session->values().values.at("own"), ToolValue::text("#FF6600"));
    EXPECT_EQ(tool->actions, std::vector<std::string>{"picked"}) << "the tool heard of the pick";
    controls.bindEyedropper(nullptr, {});
    controls.setRecentPicks({});
}

// A field of half the line alone on its line is drawn half wide; a labelled menu has its label
// beside it on one row.
TEST_F(ToolPageModelTest, ALoneHalfFieldIsHalfWideAndAMenuHasItsLabelBeside) {
    ToolDescriptor d = toolWith({{"go", "Go"}});
    ToolField level;
    level.id = "level";
    level.label = "Error correction";
    level.width = ToolField::Width::half;
    level.kind = {ToolFieldKind::Choice{{{"L", "Low"}, {"M", "Medium"}, {"Q", "Quartile"}, {"H", "High"}}}};
    ToolField format;
    format.id = "format";
    format.label = "Copy picks as";
    std::vector<ToolOption> formats;
    for (const char* name : {"HEX", "RGB", "HSL", "HSB", "OKLCH", "LAB", "CMYK", "Swift"})
        formats.push_back({name, name});
    format.kind = {ToolFieldKind::Choice{formats}};
    d.fields = {level, format};
    open(d);
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    view.grab();
    QQuickItem* levelField = shownItem(view, QStringLiteral("field_level"));
    ASSERT_NE(levelField, nullptr);
    EXPECT_NEAR(levelField->width(), 196, 0.5);
    QQuickItem* formatField = shownItem(view, QStringLiteral("field_format"));
    ASSERT_NE(formatField, nullptr);
    QQuickItem* label = nullptr;
    QQuickItem* menu = nullptr;
    for (QQuickItem* child : formatField->findChildren<QQuickItem*>()) {
        if (!child->isVisible()) continue;
        if (child->objectName() == QStringLiteral("fieldLabel")) label = child;
        if (child->objectName() == QStringLiteral("menuTitle")) menu = child;
    }
    ASSERT_NE(label, nullptr);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(label->property("text").toString(), QStringLiteral("Copy picks as"));
    EXPECT_NEAR(shownRect(label).center().y(), shownRect(menu).center().y(), 1.5) << "on one row";
    EXPECT_LT(shownRect(label).right(), shownRect(menu).left());
}

// A pressed run that reports no progress: from 0.3 s one working line with its spinner and the
// old answer dimmed, no progress row; one that reports progress gets the row from 0.4 s.
TEST_F(ToolPageModelTest, ARunWithoutProgressShowsOneWorkingLineAndDimsTheOldAnswer) {
    open(toolWith({{"go", "Go", std::nullopt, VeskAction::Role::Primary}}));
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    model.press(QStringLiteral("go"));
    tool->pending.back()(std::vector<ToolBlock>{ToolBlock::status("First answer", Tone::Positive)});
    model.press(QStringLiteral("go"));
    const auto workingTexts = [&] {
        int count = 0;
        const std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
            if (!item->isVisible()) return;
            if (item->property("text").toString() == QStringLiteral("Working…")) ++count;
            for (QQuickItem* child : item->childItems()) visit(child);
        };
        visit(view.root());
        return count;
    };
    struct Step {
        double after;
        bool reports;
        int working;
        bool progress;
        double opacity;
    };
    const Step steps[] = {
        {0.29, false, 0, false, 1}, {0.02, false, 1, false, 0.4}, {0.2, false, 1, false, 0.4}, {0, true, 1, true, 0.4}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.after);
        scheduler.advance(step.after);
        if (step.reports) tool->contexts.back().report({0.5, std::string("Reading")});
        ViewHarness::wait(300);
        view.grab();
        EXPECT_EQ(workingTexts(), step.working);
        EXPECT_EQ(shownItem(view, QStringLiteral("toolWorkingSpinner")) != nullptr, step.working > 0);
        EXPECT_EQ(shownItem(view, QStringLiteral("toolProgress")) != nullptr, step.progress);
        EXPECT_EQ(shownItem(view, QStringLiteral("toolButtons")) != nullptr, !step.progress);
        EXPECT_NEAR(view.item(QStringLiteral("toolOutput"))->opacity(), step.opacity, 0.01);
    }
}

// The answer's views are made again only when the answer changes, not at an edit or a run's start,
// so what one shows for a moment outlives them; the form's values are handed to the page again
// only when they change, a pasted text of megabytes among them, and for every new session.
TEST_F(ToolPageModelTest, AnEditKeepsTheAnswersViewsAndAnAnswerHandsTheValuesOnNoMore) {
    open(toolWith({{"go", "Go", std::nullopt, VeskAction::Role::Primary}}));
    ViewHarness view;
    ASSERT_TRUE(view.load(kPage, {{"page", QVariant::fromValue<QObject*>(&model)}})) << view.errors().toStdString();
    const auto answerWith = [&](const std::string& text) {
        model.press(QStringLiteral("go"));
        tool->pending.back()(std::vector<ToolBlock>{ToolBlock::status(text, Tone::Positive)});
        view.grab();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    answerWith("First answer");
    const QPointer<QQuickItem> answer = shownItem(view, QStringLiteral("toolBlock_status"));
    ASSERT_TRUE(answer);
    QSignalSpy values(&model, &ToolPageModel::valuesChanged);
    QSignalSpy blocks(&model, &ToolPageModel::blocksChanged);

    model.editText(QStringLiteral("input"), QStringLiteral("typed"));
    session->setRunning(true);
    session->setRunning(false);
    view.grab();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(answer) << "the answer's view was made again";
    EXPECT_EQ(shownItem(view, QStringLiteral("toolBlock_status")), answer.data());
    EXPECT_EQ(blocks.count(), 0);
    EXPECT_EQ(values.count(), 1) << "the edit";

    answerWith("Second answer");
    EXPECT_EQ(values.count(), 1) << "an answer leaves the values as they were";
    EXPECT_EQ(blocks.count(), 1);
    QQuickItem* said = shownItem(view, QStringLiteral("statusText"));
    ASSERT_TRUE(said);
    EXPECT_EQ(said->property("text").toString(), QStringLiteral("Second answer"));
    answerWith("Second answer");
    EXPECT_EQ(blocks.count(), 2) << "a new answer alike is still an answer";

    // Another session of the tool, holding the same values.
    const auto next = ToolSession::make(tool, {scheduler, nullptr, [](std::function<void()> work) { work(); }});
    next->setValue(ToolValue::text("typed"), "input");
    model.setSession(next);
    EXPECT_EQ(values.count(), 2);
    EXPECT_EQ(blocks.count(), 3);
    session = next;
}

}  // namespace tool_page_view_test
}  // namespace nimbril::testing
