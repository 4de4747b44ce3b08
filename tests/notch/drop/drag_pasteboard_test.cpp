#include "app/notch/drop/desktop_drag_port.h"
#include "app/notch/drop/drag_pasteboard.h"
#include "app/platform/x11/fake_drag_selection_watch.h"

#include <gtest/gtest.h>

namespace nimbril {
namespace drag_pasteboard_test {

class FakeDragPort final : public DragPasteboardPort {
public:
    std::int64_t changeCount() const override { return count; }
    std::vector<std::string> items() const override {
        ++reads;
        return contents;
    }
    std::int64_t count = 7;
    std::vector<std::string> contents;
    mutable int reads = 0;
};

TEST(DragPasteboard, FilesOnlyForADragThatBeganAfterThePress) {
    FakeDragPort port;
    port.contents = {"file:///home/p/a.png"};
    DragPasteboard pasteboard(port);
    EXPECT_TRUE(pasteboard.currentFiles().empty()) << "no press recorded";
    EXPECT_EQ(port.reads, 0);

    pasteboard.recordPress({400, 600});
    EXPECT_EQ(pasteboard.pressLocation(), (Point{400, 600}));
    EXPECT_TRUE(pasteboard.currentFiles().empty()) << "nothing written since the press";

    ++port.count;
    EXPECT_EQ(pasteboard.currentFiles(), std::vector<std::string>{"file:///home/p/a.png"});
    EXPECT_EQ(pasteboard.currentFiles(), std::vector<std::string>{"file:///home/p/a.png"});
    EXPECT_EQ(port.reads, 1) << "read once per change";

    pasteboard.clearPress();
    EXPECT_FALSE(pasteboard.pressLocation());
    EXPECT_TRUE(pasteboard.currentFiles().empty()) << "after release, until the next press";
}

TEST(DragPasteboard, KeepsLocalFileAddressesOncePerCleanedPath) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::vector<std::string> files;
    };
    const Case cases[] = {
        {"plain", {"file:///a/b.png", "file:///a/c.pdf"}, {"file:///a/b.png", "file:///a/c.pdf"}},
        {"localhost kept as read", {"file://localhost/a/b.png"}, {"file://localhost/a/b.png"}},
        {"same path twice", {"file:///a/./b.png", "file:///a/b.png"}, {"file:///a/./b.png"}},
        {"other hosts and schemes", {"file://server/a.png", "https://x.org/a.png", "/a/b.png"}, {}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeDragPort port;
        port.contents = c.items;
        DragPasteboard pasteboard(port);
        pasteboard.recordPress({0, 0});
        ++port.count;
        EXPECT_EQ(pasteboard.currentFiles(), c.files);
    }
}

TEST(DragPasteboard, AnEmptyReadIsNotKeptSoItemsHeardLaterCount) {
    FakeDragPort port;
    DragPasteboard pasteboard(port);
    pasteboard.recordPress({10, 10});
    ++port.count;
    EXPECT_TRUE(pasteboard.currentFiles().empty()) << "the drag has told nothing yet";
    port.contents = {"file:///p/a.pdf"};
    EXPECT_EQ(pasteboard.currentFiles(), std::vector<std::string>{"file:///p/a.pdf"});
}

TEST(DragPasteboard, ADragIsUnderwayFromItsBeginningAfterThePressUntilTheRelease) {
    FakeDragPort port;
    DragPasteboard pasteboard(port);
    EXPECT_FALSE(pasteboard.dragUnderway()) << "no press";
    pasteboard.recordPress({1, 1});
    EXPECT_FALSE(pasteboard.dragUnderway()) << "pressed, no drag yet";
    ++port.count;
    EXPECT_TRUE(pasteboard.dragUnderway());
    pasteboard.clearPress();
    EXPECT_FALSE(pasteboard.dragUnderway()) << "released";
}

// The desktop's port: drags counted by the selection watch, items only of the drag now going on.
TEST(DesktopDragPort, ItemsHeardBelongToTheDragTheyWereHeardIn) {
    testing::FakeDragSelectionWatch watch;
    int began = 0;
    watch.onDragBegin = [&began] { ++began; };
    DesktopDragPort port(watch);
    DragPasteboard pasteboard(port);
    pasteboard.recordPress({300, 500});
    EXPECT_TRUE(pasteboard.currentFiles().empty());

    watch.beginDrag();
    EXPECT_EQ(began, 1);
    EXPECT_EQ(port.changeCount(), 1);
    EXPECT_TRUE(pasteboard.dragUnderway());
    EXPECT_TRUE(pasteboard.currentFiles().empty()) << "the drag has not come over a window of ours";
    port.heard({"file:///home/p/a.png", "https://x.org/b.png"});
    EXPECT_EQ(pasteboard.currentFiles(), std::vector<std::string>{"file:///home/p/a.png"});

    // The next drag, after a new press: the first one's list is not its own.
    pasteboard.clearPress();
    pasteboard.recordPress({300, 500});
    watch.beginDrag();
    EXPECT_TRUE(port.items().empty());
    EXPECT_TRUE(pasteboard.currentFiles().empty());
    port.heard({"file:///home/p/c.txt"});
    EXPECT_EQ(pasteboard.currentFiles(), std::vector<std::string>{"file:///home/p/c.txt"});
}

}  // namespace drag_pasteboard_test
}  // namespace nimbril
