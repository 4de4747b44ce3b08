// What explains an option is read whole in the running application: on a card's page in the open
// notch the shelf's "Keep files" explanation wraps over as many lines as it needs, the page
// growing for it, and so does every explanation the source declares.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QString>

#include <cmath>
#include <string>
#include <vector>

#include "app/model/store/vesk_store.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtins/shelf/shelf_keeper.h"
#include "tests/app/running_app_fixture.h"

namespace nimbril::testing {
namespace option_explanations_xvfb_test {

class OptionExplanationsTest : public RunningAppTest {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(useOwnFolders()); }
};

TEST_F(OptionExplanationsTest, TheShelfsCardPageShowsEachExplanationWhole) {
    // The shelf placed in the panel with one file kept on it, so its card is there.
    temp.write("config/Nimbril/app.nimbril.mac.preferences.json", R"({"builtin.shelf.keep":"7"})");
    temp.write("support/layout.json", R"({"left":[],"right":[],"tools":[],"panel":[{"key":"builtin.shelf"}]})");
    const std::string original = temp.write("in/report.pdf", std::string(2048, 'r')).string();
    const auto copy = ShelfKeeper(temp / "support" / "Shelf").copy(original);
    ASSERT_TRUE(copy);
    temp.write("support/Shelf/kept.json", R"([{"path":")" + *copy + R"(","addedAt":7}])");
    // Held open for the run, as with --expanded.
    ASSERT_NO_FATAL_FAILURE(startRoot({.noRuntime = true, .expanded = true, .skipOnboarding = true}));
    ASSERT_TRUE(eventually([&] { return root->store().vesk("builtin.shelf/shelf") != nullptr; }));

    site().viewModel().openVesk("builtin.shelf/shelf", std::string("builtin.shelf"));
    std::vector<QQuickItem*> explanations;
    ASSERT_TRUE(eventually([&] { return (explanations = shown(QStringLiteral("optionDescription"))).size() == 2; }))
        << explanations.size() << " explanations shown";
    runEvents(1.0);
    explanations = shown(QStringLiteral("optionDescription"));
    ASSERT_EQ(explanations.size(), 2u);
    const QString keep = QStringLiteral(
        "Past a quit, the Shelf holds copies in Nimbril\u2019s own folder, so the originals can move or go. On a file "
        "system that clones files, such as Btrfs or XFS, a copy takes no extra space until one of them changes.");
    const QString letGo = QStringLiteral(
        "Off keeps them for another drop. Either way a drag out copies, so the originals stay where they are.");
    EXPECT_EQ(explanations[0]->property("text").toString(), keep);
    EXPECT_EQ(explanations[1]->property("text").toString(), letGo);
    for (QQuickItem* text : explanations) {
        const std::string said = text->property("text").toString().left(24).toStdString();
        EXPECT_FALSE(text->property("truncated").toBool()) << said << "… is cut";
        EXPECT_GE(text->height() + 0.5, text->property("contentHeight").toDouble()) << said << "… shows all its lines";
        // Its option's line holds it whole: the page grows for it.
        QQuickItem* line = text;
        while (line && line->objectName() != QStringLiteral("optionLine")) line = line->parentItem();
        ASSERT_NE(line, nullptr) << said;
        const QRectF inLine = text->mapRectToItem(line, QRectF(0, 0, text->width(), text->height()));
        EXPECT_GE(line->height() + 0.5, inLine.bottom()) << said << "… runs past its option's line";
        EXPECT_LE(-0.5, inLine.top()) << said << "… starts above its option's line";
    }
    EXPECT_GE(explanations[0]->property("lineCount").toInt(), 3) << "the shelf's explanation wraps on the page";
    snapshot("shelf-card-page-explanations");
}

}  // namespace option_explanations_xvfb_test
}  // namespace nimbril::testing
