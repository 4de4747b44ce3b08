#include "app/notch/vesk_interactions.h"

#include <gtest/gtest.h>

#include "app/notch/web_page_opener.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/web_page_notice.h"

namespace nimbril {
namespace vesk_interactions_test {

using Strings = std::vector<std::string>;

class InteractionsTest : public ::testing::Test {
protected:
    static Vesk card(std::optional<std::string> url = std::nullopt) {
        Vesk vesk;
        vesk.payload.id = "dev.x/card";
        vesk.payload.title = "Card";
        vesk.payload.url = std::move(url);
        vesk.source = VeskSource{"dev.x", "X", std::nullopt, std::nullopt};
        return vesk;
    }
    static VeskAction action(std::optional<std::string> url = std::nullopt) {
        VeskAction made;
        made.id = "go";
        made.label = "Go";
        made.url = std::move(url);
        return made;
    }

    RecordingSystemDestinations destinations;
    WebPageNotice notice;
    WebPageOpener opener{destinations, notice};
    int pagesOpened = 0;
    Subscription counting = notice.listen([this] { ++pagesOpened; });
};

TEST_F(InteractionsTest, OnlyWebLinksOpenAndEachOpenIsSignalledOnce) {
    struct Case {
        const char* url;
        bool opens;
    };
    const Case cases[] = {
        {"https://example.com/a?b=c", true},
        {"http://example.com", true},
        {"HTTPS://EXAMPLE.COM/Path", true},
        {"HtTp://example.com", true},
        {"mailto:someone@example.com", false},
        {"file:///etc/passwd", false},
        {"example.com/path", false},
        {"//example.com/path", false},
        {"nimbril://settings", false},
        {"settings:power", false},  // a place the destinations know, but not a web page
        {"javascript:alert(1)", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        destinations.opened.clear();
        pagesOpened = 0;
        opener.openWebURL(c.url);
        EXPECT_EQ(destinations.opened, c.opens ? Strings{c.url} : Strings{});
        EXPECT_EQ(pagesOpened, c.opens ? 1 : 0);
    }
}

TEST_F(InteractionsTest, AListenerThatLeftHearsNothing) {
    int heard = 0;
    Subscription listening = notice.listen([&heard] { ++heard; });
    opener.openWebURL("https://example.com");
    listening.cancel();
    opener.openWebURL("https://example.com");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(pagesOpened, 2);
}

TEST_F(InteractionsTest, TheDefaultRecordOpensWebLinksOfActionsCardsAndText) {
    const VeskInteractions record = VeskInteractions::defaultRecord(opener);
    record.perform(card(), action("https://example.com/action"), std::nullopt);
    record.perform(card(), action(), std::string("typed"));
    record.perform(card(), action("mailto:a@example.com"), std::nullopt);
    record.open(card("HTTP://example.com/card"));
    record.open(card());
    record.openURL("https://example.com/inside");
    record.openURL("file:///tmp/x");
    EXPECT_EQ(destinations.opened,
              (Strings{"https://example.com/action", "HTTP://example.com/card", "https://example.com/inside"}));
    EXPECT_EQ(pagesOpened, 3);
}

TEST_F(InteractionsTest, TheDefaultRecordAnswersNothingAndDoesNothingElse) {
    const VeskInteractions record = VeskInteractions::defaultRecord(opener);
    const Vesk vesk = card("https://example.com/card");
    EXPECT_EQ(record.placement(vesk), VeskPlacement{});
    EXPECT_FALSE(record.suggestsOption("dev.x", "city"));
    EXPECT_EQ(record.hideShortcut(), std::nullopt);

    // The other sixteen are quiet: none of them opens the card's link or anything else.
    record.acknowledge(vesk);
    record.dismiss(vesk);
    record.mute(vesk.source);
    record.openSettings(std::string("general"));
    record.openSettings(std::nullopt);
    record.editLayout();
    record.openNotch();
    record.finishEditing(true);
    record.arrange(vesk, ArrangeAction::pin(LayoutSide::Left));
    record.explain(vesk);
    record.useEntry(vesk, 0);
    record.setNeedsKeyboard(true);
    record.stepAside(true);
    record.holdOpen(true);
    record.closeNotch();
    record.hide();
    EXPECT_TRUE(destinations.opened.empty());
    EXPECT_EQ(pagesOpened, 0);
}

// What one notch window records of the callbacks that are its own.
struct NotchRecorder {
    int closes = 0;
    std::vector<bool> keyboard;

    NotchInteractions callbacks() {
        NotchInteractions own;
        own.closeNotch = [this] { ++closes; };
        own.setNeedsKeyboard = [this](bool needed) { keyboard.push_back(needed); };
        return own;
    }
};

TEST_F(InteractionsTest, EachNotchHandlesItsOwnCallbacksWhilePressesReachTheSharedHandler) {
    Strings shared;
    VeskInteractions application = VeskInteractions::defaultRecord(opener);
    application.perform = [&shared](const Vesk& vesk, const VeskAction& pressed, const std::optional<std::string>&) {
        shared.push_back("perform " + vesk.id() + " " + pressed.id);
    };
    application.dismiss = [&shared](const Vesk& vesk) { shared.push_back("dismiss " + vesk.id()); };
    application.closeNotch = [&shared] { shared.push_back("close reached the application"); };

    NotchRecorder first;
    NotchRecorder second;
    const VeskInteractions onFirst = application.forNotch(first.callbacks());
    const VeskInteractions onSecond = application.forNotch(second.callbacks());

    onFirst.closeNotch();
    onSecond.setNeedsKeyboard(true);
    onSecond.setNeedsKeyboard(false);
    onFirst.perform(card(), action(), std::nullopt);
    onSecond.dismiss(card());
    onSecond.closeNotch();
    onSecond.closeNotch();

    EXPECT_EQ(first.closes, 1);
    EXPECT_TRUE(first.keyboard.empty());
    EXPECT_EQ(second.closes, 2);
    EXPECT_EQ(second.keyboard, (std::vector<bool>{true, false}));
    EXPECT_EQ(shared, (Strings{"perform dev.x/card go", "dismiss dev.x/card"}));

    // The notch's copies leave the application's record as it was.
    application.closeNotch();
    EXPECT_EQ(shared.back(), "close reached the application");
}

TEST_F(InteractionsTest, ANotchThatFillsNoCallbackKeepsTheSharedOnes) {
    int holds = 0;
    VeskInteractions application;
    application.holdOpen = [&holds](bool) { ++holds; };
    const VeskInteractions copy = application.forNotch(NotchInteractions{});
    copy.holdOpen(true);
    EXPECT_EQ(holds, 1);
}

TEST(ArrangeAction, CasesCompareByTheirValues) {
    EXPECT_EQ(ArrangeAction::pin(LayoutSide::Left), ArrangeAction::pin(LayoutSide::Left));
    EXPECT_NE(ArrangeAction::pin(LayoutSide::Left), ArrangeAction::pin(LayoutSide::Right));
    EXPECT_NE(ArrangeAction::size(PanelSize::Row), ArrangeAction::size(PanelSize::Card));
    EXPECT_NE(ArrangeAction::unpin(), ArrangeAction::removeFromPanel());
    EXPECT_NE((VeskPlacement{LayoutSide::Left, std::nullopt}), (VeskPlacement{LayoutSide::Left, PanelSize::Row}));
}

}  // namespace vesk_interactions_test
}  // namespace nimbril
