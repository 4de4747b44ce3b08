#include "app/notch/layout_editor_model.h"

#include "app/notch/edit/editor_chip_look.h"

#include <QColor>

#include <gtest/gtest.h>

#include <functional>

namespace nimbril {
namespace layout_editor_model_test {

NotchLayout twoEars() {
    NotchLayout layout;
    layout.left = {{"builtin.battery"}, {"builtin.timer"}};
    layout.right = {{"builtin.weather"}};
    layout.panel = {{"builtin.battery"}};
    layout.tools = {"json"};
    return layout;
}

// The ears side by side; the right one starts at x 300. Items 40 wide from each ear's left.
void placeFrames(LayoutEditorModel& model) {
    model.setZoneFrame("left", 0, 0, 200, 32);
    model.setZoneFrame("right", 300, 0, 200, 32);
    model.setZoneFrame("dock", 0, 200, 500, 100);
    model.setItemFrame("left", "builtin.battery", 10, 4, 40, 24);
    model.setItemFrame("left", "builtin.timer", 60, 4, 40, 24);
    model.setItemFrame("right", "builtin.weather", 310, 4, 40, 24);
}

// Counts the emissions of one of the model's signals.
struct Count {
    template <typename Signal>
    Count(LayoutEditorModel* model, Signal signal) {
        QObject::connect(model, signal, [this] { ++n; });
    }
    int count() const { return n; }
    int n = 0;
};

QStringList keys(const QVariantList& items) {
    QStringList result;
    for (const QVariant& item : items) result.push_back(item.toMap().value("key").toString());
    return result;
}

struct Case {
    const char* name;
    std::function<void(LayoutEditorModel&)> act;
    QStringList left;
    QStringList right;
    int draftSignals;
    int selectionSignals;
    bool hasChanges;
};

class LayoutEditorModelTest : public ::testing::TestWithParam<Case> {};

TEST_P(LayoutEditorModelTest, ChangesTheDraftAndNotifiesOnlyWhatChanged) {
    const Case& c = GetParam();
    LayoutEditorModel model(twoEars(), [](const std::string&) { return std::string(); });
    placeFrames(model);
    Count draft(&model, &LayoutEditorModel::draftChanged);
    Count selection(&model, &LayoutEditorModel::selectionChanged);
    c.act(model);
    EXPECT_EQ(keys(model.leftItems()), c.left);
    EXPECT_EQ(keys(model.rightItems()), c.right);
    EXPECT_EQ(draft.count(), c.draftSignals);
    EXPECT_EQ(selection.count(), c.selectionSignals);
    EXPECT_EQ(model.hasChanges(), c.hasChanges);
}

const QStringList kLeft{"builtin.battery", "builtin.timer"};
const QStringList kRight{"builtin.weather"};

INSTANTIATE_TEST_SUITE_P(Actions, LayoutEditorModelTest,
                         ::testing::Values(Case{"dragToOtherEarEnd",
                                                [](LayoutEditorModel& m) {
                                                    m.moveDrag("left", "builtin.timer", 420, 16);
                                                    m.endDrag();
                                                },
                                                {"builtin.battery"},
                                                {"builtin.weather", "builtin.timer"},
                                                1,
                                                0,
                                                true},
                                           Case{"dragBeforeFirstOfOtherEar",
                                                [](LayoutEditorModel& m) {
                                                    m.moveDrag("left", "builtin.battery", 305, 16);
                                                    m.endDrag();
                                                },
                                                {"builtin.timer"},
                                                {"builtin.battery", "builtin.weather"},
                                                1,
                                                0,
                                                true},
                                           Case{"dragOverNothingChangesNothing",
                                                [](LayoutEditorModel& m) {
                                                    m.moveDrag("left", "builtin.timer", 250, 100);
                                                    m.endDrag();
                                                },
                                                kLeft, kRight, 0, 0, false},
                                           Case{"dragToTheDockRemovesFromEars",
                                                [](LayoutEditorModel& m) {
                                                    m.moveDrag("right", "builtin.weather", 100, 250);
                                                    m.endDrag();
                                                },
                                                kLeft,
                                                {},
                                                1,
                                                0,
                                                true},
                                           Case{"removeThroughTheBadge",
                                                [](LayoutEditorModel& m) { m.remove("left", "builtin.timer"); },
                                                {"builtin.battery"},
                                                kRight,
                                                1,
                                                0,
                                                true},
                                           Case{"moveAndMoveBackHasNoChanges",
                                                [](LayoutEditorModel& m) {
                                                    m.moveDrag("left", "builtin.timer", 420, 16);
                                                    m.endDrag();
                                                    m.setItemFrame("right", "builtin.timer", 360, 4, 40, 24);
                                                    m.moveDrag("right", "builtin.timer", 150, 16);
                                                    m.endDrag();
                                                },
                                                kLeft, kRight, 2, 0, false},
                                           Case{"clickSelectsAndClickAgainClears",
                                                [](LayoutEditorModel& m) {
                                                    m.toggleSelection("left", "builtin.timer");
                                                    EXPECT_EQ(m.selectedKey(), "builtin.timer");
                                                    EXPECT_EQ(m.selectedZone(), "left");
                                                    m.toggleSelection("left", "builtin.timer");
                                                    EXPECT_EQ(m.selectedKey(), "");
                                                },
                                                kLeft, kRight, 0, 2, false},
                                           Case{"unknownPlaceIsIgnored",
                                                [](LayoutEditorModel& m) { m.remove("attic", "builtin.timer"); }, kLeft,
                                                kRight, 0, 0, false},
                                           Case{"revertBringsTheOpenedLayoutBack",
                                                [](LayoutEditorModel& m) {
                                                    m.remove("left", "builtin.timer");
                                                    m.revert();
                                                },
                                                kLeft, kRight, 2, 0, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(LayoutEditorModel, DragNotifiesTargetChangesNotEveryMove) {
    LayoutEditorModel model(twoEars(), {});
    placeFrames(model);
    Count drag(&model, &LayoutEditorModel::dragChanged);
    model.moveDrag("left", "builtin.timer", 420, 16);
    EXPECT_EQ(drag.count(), 1);
    EXPECT_EQ(model.targetZone(), "right");
    EXPECT_EQ(model.targetIndex(), 1);
    EXPECT_TRUE(model.rightAvailable());
    model.moveDrag("left", "builtin.timer", 430, 16);
    EXPECT_EQ(drag.count(), 1);
    model.endDrag();
    EXPECT_EQ(drag.count(), 2);
    EXPECT_FALSE(model.dragging());
    EXPECT_EQ(model.targetZone(), "");
}

TEST(LayoutEditorModel, TitlesComeFromTheCatalogElseTheKey) {
    LayoutEditorModel model(twoEars(), [](const std::string& key) {
        return key == "builtin.battery" ? std::string("Battery") : std::string();
    });
    const QVariantList left = model.leftItems();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].toMap().value("title").toString(), "Battery");
    EXPECT_EQ(left[1].toMap().value("title").toString(), "builtin.timer");
}

TEST(LayoutEditorModel, EarItemsCarryTheirRulesBadge) {
    NotchLayout layout;
    layout.left = {{"a", EarRule::Always}, {"b", EarRule::WhenActive}};
    layout.right = {{"c", EarRule::Alerts}};
    layout.panel = {{"a"}};
    LayoutEditorModel model(layout, {});
    struct Case {
        QVariantList items;
        int index;
        const char* symbol;  // empty: no badge
        const char* label;
    };
    const Case cases[] = {
        {model.leftItems(), 0, "", ""},
        {model.leftItems(), 1, "bolt.fill", "When active"},
        {model.rightItems(), 0, "bell.fill", "Only alerts"},
        {model.panelItems(), 0, "", ""},
    };
    for (const Case& c : cases) {
        ASSERT_LT(c.index, c.items.size());
        const QVariantMap item = c.items[c.index].toMap();
        SCOPED_TRACE(item.value("key").toString().toStdString());
        EXPECT_EQ(item.value("badge").toString(), c.symbol);
        EXPECT_EQ(item.value("badgeLabel").toString(), c.label);
    }
    EXPECT_EQ(model.rightItems()[0].toMap().value("badgeHelp").toString(),
              QString::fromUtf8("In the notch only when it needs you."));
}

TEST(LayoutEditorModel, ItemsCarryTheCatalogSymbolInTheirTint) {
    NotchLayout layout = twoEars();
    layout.appearance["builtin.timer"].tint = IconTint::Red;
    LayoutEditorModel model(layout, {});
    model.symbolFor = [](const std::string& key) { return key == "builtin.weather" ? std::string() : key + ".symbol"; };
    const QVariantList left = model.leftItems();
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[1].toMap().value("symbol").toString(), "builtin.timer.symbol");
    const auto qcolor = [](Rgba c) { return QColor::fromRgbF(c.red, c.green, c.blue, c.opacity); };
    const Rgba red = editorChipSymbolColour(layout, "builtin.timer");
    const Rgba grey = editorChipSymbolColour(layout, "builtin.battery");
    ASSERT_NE(red, grey) << "the tint took";
    EXPECT_EQ(left[1].toMap().value("symbolColor").value<QColor>(), qcolor(red));
    EXPECT_EQ(left[0].toMap().value("symbolColor").value<QColor>(), qcolor(grey));
    EXPECT_FALSE(model.rightItems()[0].toMap().contains("symbol")) << "no catalog symbol";
}

TEST(LayoutEditorModel, SetupsMenuAppliesStartersAndHandsFilesOn) {
    LayoutEditorModel model(twoEars(), {});
    const QStringList menu = model.setupsMenu();
    ASSERT_EQ(menu.size(), 9);
    EXPECT_EQ(menu[0], "Start from Essentials");
    EXPECT_EQ(menu[6], "");
    std::vector<std::string> asked;
    model.importSetup = [&] { asked.push_back("import"); };
    model.exportSetup = [&] { asked.push_back("export"); };
    EXPECT_EQ(model.chooseSetup(7), "import");
    EXPECT_EQ(model.chooseSetup(8), "export");
    EXPECT_EQ(model.chooseSetup(6), "");
    EXPECT_EQ(model.chooseSetup(-1), "");
    EXPECT_EQ(asked, (std::vector<std::string>{"import", "export"}));
    EXPECT_FALSE(model.hasChanges());
    Count draft(&model, &LayoutEditorModel::draftChanged);
    EXPECT_EQ(model.chooseSetup(0), "");
    EXPECT_EQ(asked.size(), 2u);
    EXPECT_TRUE(model.hasChanges());
    EXPECT_EQ(draft.count(), 1);
}

}  // namespace layout_editor_model_test
}  // namespace nimbril
