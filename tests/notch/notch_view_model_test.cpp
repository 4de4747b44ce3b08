#include "app/notch/notch_view_model.h"

#include "app/notch/keyboard/view_keyboard_model.h"

#include "tests/notch/fake_notch_content.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace notch_view_model_test {

using Kind = Presentation::Kind;
using namespace std::string_literals;
using testing::FakeNotchContent;

NotchGeometry linuxScreen() { return {{0, 0, 1920, 1080}, {0, 24}, false}; }
NotchGeometry housingScreen() { return {{0, 0, 3024, 1964}, {185, 32}, true}; }

// Counts the emissions of one signal.
template <typename Signal>
std::shared_ptr<int> count(NotchViewModel& model, Signal signal) {
    auto emitted = std::make_shared<int>(0);
    QObject::connect(&model, signal, &model, [emitted] { ++*emitted; });
    return emitted;
}

class StubFirstRun final : public FirstRunStage {
public:
    bool hasStage() const override { return onStage; }
    Size size(const NotchGeometry& geometry) const override { return {500, geometry.notchSize.height + 292}; }
    double widestWidth(const NotchGeometry&) const override { return 500; }
    bool onStage = true;
};

struct ViewModelTest : ::testing::Test {
    FakeNotchContent content;
    NotchViewModel model{linuxScreen(), content.scheduler};

    void at(double seconds) { content.scheduler.advance(seconds - (content.clock.now() - start)); }
    const double start = content.clock.now();
};

TEST_F(ViewModelTest, SettersNotifyOnlyOnChange) {
    struct Case {
        const char* name;
        std::function<void()> write;
        std::shared_ptr<int> emitted;
    };
    const Case cases[] = {
        {"expanded", [&] { model.setExpanded(true); }, count(model, &NotchViewModel::isExpandedChanged)},
        {"content height", [&] { model.setExpandedContentHeight(200); },
         count(model, &NotchViewModel::expandedContentHeightChanged)},
        {"search query", [&] { model.setSearchQuery("abc"); }, count(model, &NotchViewModel::searchQueryChanged)},
        {"held order",
         [&] {
             model.setHeldPanelOrder(QStringList{"a", "b"});
         },
         count(model, &NotchViewModel::heldPanelOrderChanged)},
        {"reply drafts",
         [&] {
             model.setReplyDrafts({{"src/a", "hi"}});
         },
         count(model, &NotchViewModel::replyDraftsChanged)},
        {"behaviour", [&] { model.setFullscreenBehavior(FullscreenBehavior::never); },
         count(model, &NotchViewModel::fullscreenBehaviorChanged)},
    };
    for (const Case& c : cases) {
        c.write();
        c.write();
        EXPECT_EQ(*c.emitted, 1) << c.name;
    }
}

TEST_F(ViewModelTest, EditorAndOnboardingNotifyOnEveryWrite) {
    auto editorChanges = count(model, &NotchViewModel::editorChanged);
    auto firstRunChanges = count(model, &NotchViewModel::firstRunChanged);
    model.setEditor(nullptr);
    model.setEditor(nullptr);
    model.setFirstRun(nullptr);
    model.setFirstRun(nullptr);
    EXPECT_EQ(*editorChanges, 2);
    EXPECT_EQ(*firstRunChanges, 2);
}

TEST_F(ViewModelTest, TheOnboardingsViewObjectIsHeldUntilItGoes) {
    auto firstRunChanges = count(model, &NotchViewModel::firstRunChanged);
    auto view = std::make_unique<QObject>();
    model.setFirstRunView(view.get());
    model.setFirstRunView(view.get());
    EXPECT_EQ(model.firstRunView(), view.get());
    EXPECT_EQ(model.property("firstRunView").value<QObject*>(), view.get());
    EXPECT_EQ(*firstRunChanges, 1);
    view.reset();
    EXPECT_EQ(model.firstRunView(), nullptr);
    model.setFirstRunView(nullptr);
    EXPECT_EQ(*firstRunChanges, 1);
}

TEST_F(ViewModelTest, DerivedValuesFollowTheirSources) {
    model.setContent(&content);
    EXPECT_EQ(model.currentPresentation(), Presentation::of(Kind::hidden));
    EXPECT_EQ(model.sizeNow(), QSizeF(64, 24));
    EXPECT_EQ(model.screenRectNow(), QRectF(928, 0, 64, 24));

    auto presentations = count(model, &NotchViewModel::presentationChanged);
    auto sizes = count(model, &NotchViewModel::sizeChanged);
    content.show({"a", "b"}, "a", "b");
    model.contentChanged();
    EXPECT_EQ(model.presentationName(), "peek");
    EXPECT_EQ(model.peekVeskID(), "a");
    EXPECT_EQ(model.peekAlongsideID(), "b");
    EXPECT_EQ(model.sizeNow(), QSizeF(593, 144));

    model.setExpanded(true);
    EXPECT_EQ(model.presentationName(), "expanded");
    EXPECT_EQ(model.sizeNow(), QSizeF(593, 152));
    model.setExpandedContentHeight(300);
    EXPECT_EQ(model.sizeNow(), QSizeF(593, 332));
    EXPECT_EQ(*presentations, 2);
    EXPECT_EQ(*sizes, 3);

    // A change that leaves the presentation as it was tells nobody.
    model.contentChanged();
    EXPECT_EQ(*presentations, 2);
    // The C++ faces agree with the properties.
    EXPECT_EQ(model.presentation(&content), model.currentPresentation());
    EXPECT_EQ(model.size(model.currentPresentation()), (Size{593, 332}));
}

TEST_F(ViewModelTest, EditingEndsWhenTheEditorGoesAway) {
    auto editor = std::make_unique<QObject>();
    model.setExpanded(true);
    model.setEditor(editor.get());
    EXPECT_EQ(model.presentationName(), "editing");
    EXPECT_EQ(model.sizeNow(), QSizeF(620, 32 + 480));
    auto editorChanges = count(model, &NotchViewModel::editorChanged);
    editor.reset();
    EXPECT_EQ(model.editor(), nullptr);
    EXPECT_EQ(model.presentationName(), "expanded");
    EXPECT_EQ(*editorChanges, 1);
}

TEST_F(ViewModelTest, AnOnboardingOnStageDecidesUntilItStepsAway) {
    model.setContent(&content);
    content.chip(LayoutSide::Left, "left");
    model.setExpanded(true);
    auto stage = std::make_shared<StubFirstRun>();
    model.setFirstRun(stage);
    EXPECT_EQ(model.presentationName(), "firstRun");
    EXPECT_EQ(model.sizeNow(), QSizeF(500, 316));
    stage->onStage = false;
    model.firstRunStageChanged();
    EXPECT_EQ(model.presentationName(), "expanded");
}

TEST_F(ViewModelTest, TuckedOverAFullScreenSpaceLiesOnTheTopEdge) {
    model.setOverFullscreenApp(true);
    EXPECT_EQ(model.presentationName(), "tucked");
    EXPECT_EQ(model.screenRectNow(), QRectF(928, 0, 64, 0));
    model.setFullscreenBehavior(FullscreenBehavior::never);
    EXPECT_EQ(model.presentationName(), "hidden");
}

TEST_F(ViewModelTest, ASecondPressWithinTheArmedTimeConfirms) {
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "delete"s));
    at(1.0);
    EXPECT_TRUE(model.armOrConfirm("src/a"s, "delete"s));
    EXPECT_EQ(model.armedConfirmKey(), "");
    EXPECT_EQ(content.scheduler.pendingCount(), 0u);
}

TEST_F(ViewModelTest, ASecondPressAfterTheArmedTimeArmsAgain) {
    auto armings = count(model, &NotchViewModel::armedConfirmKeyChanged);
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "delete"s));
    at(1.6);
    EXPECT_EQ(model.armedConfirmKey(), "");
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "delete"s));
    EXPECT_EQ(model.armedConfirmKey(), "src/a#delete");
    EXPECT_EQ(*armings, 3);
}

TEST_F(ViewModelTest, APressOnAnotherActionMovesTheArmingAndRestartsTheTime) {
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "A"s));
    at(1.0);
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "B"s));
    at(1.6);
    EXPECT_EQ(model.armedConfirmKey(), "src/a#B");
    at(2.5);
    EXPECT_EQ(model.armedConfirmKey(), "");
}

TEST_F(ViewModelTest, ACancelledTimerNeverClearsANewerArming) {
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "delete"s));
    at(0.5);
    EXPECT_TRUE(model.armOrConfirm("src/a"s, "delete"s));
    at(1.0);
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "delete"s));
    at(1.6);  // past the first arming's 1.5 s
    EXPECT_EQ(model.armedConfirmKey(), "src/a#delete");
    at(2.6);
    EXPECT_EQ(model.armedConfirmKey(), "");
}

TEST_F(ViewModelTest, OpeningAReplyDisarmsAndStopsTheTimer) {
    model.armOrConfirm("src/a"s, "delete"s);
    model.openReply("src/a"s, "answer"s, "draft"s);
    EXPECT_EQ(model.armedConfirmKey(), "");
    EXPECT_EQ(model.replyingKey(), "src/a#answer");
    EXPECT_EQ(content.scheduler.pendingCount(), 0u);
    // Pressing again only arms.
    EXPECT_FALSE(model.armOrConfirm("src/a"s, "delete"s));
}

TEST_F(ViewModelTest, PageOperationsTellWhatChanged) {
    auto tools = count(model, &NotchViewModel::openToolIDChanged);
    auto searches = count(model, &NotchViewModel::searchQueryChanged);
    auto pending = count(model, &NotchViewModel::pendingSearchChanged);
    model.beginSearch("j");
    EXPECT_EQ(model.openToolID(), "nimbril.search");
    EXPECT_EQ(model.pendingSearch(), "j");
    EXPECT_EQ(*tools, 1);
    EXPECT_EQ(*searches, 0);
    EXPECT_EQ(*pending, 1);
    model.openTool(QStringLiteral("dev.json"));
    EXPECT_TRUE(model.cameFromSearch());
    model.back();
    EXPECT_EQ(model.openToolID(), "nimbril.search");
    EXPECT_EQ(*tools, 3);
}

TEST_F(ViewModelTest, EarMeasurementsIgnoreSmallShrinksOfTheSameChips) {
    NotchViewModel housing(housingScreen(), content.scheduler);
    const std::vector<std::string> chips{"src/a|iconAndValue|12|false"};
    housing.measuredEar(LayoutSide::Left, 100, chips);
    housing.measuredEar(LayoutSide::Right, 130, {"src/b"});
    EXPECT_EQ(housing.earContentWidths(), (EarWidths{100, 130}));
    EXPECT_EQ(housing.earWidths(), (EarWidths{152, 152}));
    EXPECT_EQ(housing.leftEarWidth(), 152);

    auto changes = count(housing, &NotchViewModel::earContentWidthsChanged);
    housing.measuredEar(LayoutSide::Left, 90, chips);
    EXPECT_EQ(housing.leftEarContentWidth(), 100);
    EXPECT_EQ(*changes, 0);
    housing.measuredEar(LayoutSide::Left, 80, chips);
    EXPECT_EQ(housing.leftEarContentWidth(), 80);
    housing.measuredEar(LayoutSide::Left, 70, {"src/c"});
    EXPECT_EQ(housing.leftEarContentWidth(), 70);
    housing.measuredEar(LayoutSide::Left, 71, {"src/c"});
    EXPECT_EQ(housing.leftEarContentWidth(), 71);
    EXPECT_EQ(*changes, 3);
}

TEST_F(ViewModelTest, CompactEarsShiftTheShapeOnlyBesideAHousing) {
    NotchViewModel housing(housingScreen(), content.scheduler);
    FakeNotchContent withChips;
    withChips.chip(LayoutSide::Left, "l");
    housing.setContent(&withChips);
    model.setContent(&withChips);
    housing.setEarContentWidths({78, 128});
    model.setEarContentWidths({82, 132});
    EXPECT_EQ(housing.presentationName(), "compact");
    EXPECT_EQ(housing.screenRectNow(), QRectF(1512 - 223.5 + 25, 0, 447, 32));
    EXPECT_EQ(model.screenRectNow(), QRectF(960 - 131, 0, 262, 24));
}

TEST_F(ViewModelTest, QtFacesOfOptionalValues) {
    model.setEntrySelection(3);
    EXPECT_EQ(model.entrySelection(), QVariant(3));
    model.setEntrySelection(QVariant());
    EXPECT_FALSE(model.entrySelection().isValid());
    model.setPendingOptionEdit(QVariantMap{{"name", "city"}, {"text", "Ber"}});
    EXPECT_EQ(model.panel().pendingOptionEdit, (NotchPanelState::OptionEdit{"city", "Ber"}));
    model.setQuickAddTargetID("");
    EXPECT_EQ(model.panel().quickAddTargetID, std::nullopt);
    model.openTool("dev.json", ToolInput::files({"file:///tmp/a.json"}));
    EXPECT_EQ(model.toolInputMap().value("kind"), "files");
    // A measurement that is not a number keeps the last one.
    model.setExpandedContentHeight(std::nan(""));
    EXPECT_EQ(model.expandedContentHeight(), 120);
}

TEST_F(ViewModelTest, TheKeysSeeAndChangeThePanelThroughTheViewModel) {
    bool focused = false;
    ViewKeyboardModel keys(model, [&] { return focused; });
    const auto selection = count(model, &NotchViewModel::selectedVeskIDChanged);
    const auto command = count(model, &NotchViewModel::isCommandHeldChanged);
    keys.changePanel([](NotchPanelState& s) { s.selectedVeskID = "a"; });
    EXPECT_EQ(model.selectedVeskID(), "a");
    EXPECT_EQ(*selection, 1);
    keys.setModifiersHeld(false, true);
    keys.setModifiersHeld(false, true);
    EXPECT_TRUE(model.isCommandHeld());
    EXPECT_EQ(*command, 1);
    EXPECT_FALSE(keys.armOrConfirm("a", "del"));
    EXPECT_EQ(keys.panel().armedConfirmKey, "a#del");
    EXPECT_TRUE(keys.armOrConfirm("a", "del"));
    EXPECT_FALSE(keys.textFieldHasFocus());
    focused = true;
    EXPECT_TRUE(keys.textFieldHasFocus());
    EXPECT_EQ(keys.layoutEditor(), nullptr);
}

TEST_F(ViewModelTest, TheDropSessionLivesWithTheModelAndTellsItsPhase) {
    const auto changes = count(model, &NotchViewModel::dropChanged);
    EXPECT_EQ(model.dropPhaseName(), "");
    model.drop().offer({"/home/p/a.png"});
    EXPECT_EQ(model.dropPhaseName(), "offering");
    EXPECT_EQ(*changes, 1);
    model.drop().offer({"/home/p/a.png"});
    EXPECT_EQ(*changes, 1);
    model.drop().setFinished(ToolResult{"Done", {}, std::nullopt, Tone::Positive, std::nullopt});
    EXPECT_EQ(model.dropPhaseName(), "finished");
    model.drop().dismiss();
    EXPECT_EQ(model.dropPhaseName(), "");
}

TEST_F(ViewModelTest, AnOfferEndsThreeTenthsOfASecondAfterTheButtonCameUp) {
    model.drop().offer({"/home/p/a.png"});
    model.dropEnd().buttonReleased();
    at(0.29);
    EXPECT_TRUE(model.drop().isOffering());
    at(0.31);
    EXPECT_EQ(model.dropPhaseName(), "");
}

// The open panel's views go once the panel has stayed out of use for the retention's time, and
// only then: what happens before the end of the countdown keeps them.
TEST(PanelViewsTest, TheyGoOnlyAfterThePanelStayedClosedAWhile) {
    const double wait = PanelViewsRetention::kClosedSeconds;
    using At = std::function<void(double)>;
    struct Case {
        const char* name;
        // Runs from a panel opened, then closed at 0 s.
        std::function<void(NotchViewModel&, const At&)> then;
        int releases;  // by a minute after the countdown's end
    };
    const std::vector<std::string> files{"/home/p/a.png"};
    const Case cases[] = {
        {"left closed", [](NotchViewModel&, const At&) {}, 1},
        {"opened again before the end, and kept open",
         [&](NotchViewModel& notch, const At& at) {
             at(wait - 1);
             notch.setExpanded(true);
         },
         0},
        {"opened again and closed: the countdown runs from the second close",
         [&](NotchViewModel& notch, const At& at) {
             at(wait - 1);
             notch.setExpanded(true);
             at(wait);
             notch.setExpanded(false);
             at(2 * wait - 0.5);
             EXPECT_TRUE(notch.panelViews().isReleasePending()) << "still counting from the second close";
         },
         1},
        {"the pointer came near again: the countdown starts over",
         [&](NotchViewModel& notch, const At& at) {
             at(wait - 1);
             emit notch.pointerApproached();
             at(2 * wait - 1.5);
             EXPECT_TRUE(notch.panelViews().isReleasePending()) << "the approach put the release off";
         },
         1},
        {"the pointer came near, then the panel opened",
         [&](NotchViewModel& notch, const At& at) {
             at(wait - 1);
             emit notch.pointerApproached();
             at(wait - 0.9);
             notch.setExpanded(true);
         },
         0},
        {"a drop offered and still offering",
         [&](NotchViewModel& notch, const At& at) {
             at(wait - 1);
             notch.drop().offer(files);
         },
         0},
        {"a drop offered, then taken away",
         [&](NotchViewModel& notch, const At& at) {
             at(wait - 1);
             notch.drop().offer(files);
             at(wait + 10);
             notch.drop().endOffer();
             at(2 * wait + 9);
             EXPECT_TRUE(notch.panelViews().isReleasePending()) << "counting from the offer's end";
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNotchContent content;
        NotchViewModel notch{linuxScreen(), content.scheduler};
        const auto released = count(notch, &NotchViewModel::panelViewsReleased);
        EXPECT_FALSE(notch.panelViews().isReleasePending()) << "nothing loaded before the panel was ever near";
        notch.setExpanded(true);
        EXPECT_FALSE(notch.panelViews().isReleasePending()) << "open";
        notch.setExpanded(false);
        EXPECT_TRUE(notch.panelViews().isReleasePending()) << "closed";
        const double closed = content.clock.now();
        const At at = [&](double seconds) { content.scheduler.advance(seconds - (content.clock.now() - closed)); };
        c.then(notch, at);
        at(content.clock.now() - closed + wait + 60);
        EXPECT_EQ(*released, c.releases);
    }
}

// A notch the pointer only passed lets go of what the approach made ready, as a closed panel does.
TEST(PanelViewsTest, AnApproachWithoutOpeningCountsDownToo) {
    FakeNotchContent content;
    NotchViewModel notch{linuxScreen(), content.scheduler};
    const auto released = count(notch, &NotchViewModel::panelViewsReleased);
    emit notch.pointerApproached();
    content.scheduler.advance(PanelViewsRetention::kClosedSeconds - 0.1);
    EXPECT_EQ(*released, 0);
    content.scheduler.advance(0.2);
    EXPECT_EQ(*released, 1);
    content.scheduler.advance(PanelViewsRetention::kClosedSeconds * 3);
    EXPECT_EQ(*released, 1) << "released once, until something needs the views again";
}

}  // namespace notch_view_model_test
}  // namespace nimbril
