#include "app/notch/arrangement_models.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

#include "app/notch/arrangement_values.h"
#include "app/notch/notch_data.h"
#include "app/tools/tool_registry.h"
#include "tests/notch/model_checks.h"
#include "tests/store/store_test_support.h"
#include "tests/support/notch_data_wiring.h"

namespace nimbril {
namespace arrangement_models_test {

using testing::makePayload;
using Strings = std::vector<std::string>;

class ArrangementModelsTest : public testing::StoreTest {
protected:
    void send(const std::string& id, const VeskSource& from, VeskState state = VeskState::Running,
              const std::string& title = "Card") {
        post(makePayload(id, ++seq, state, title), from);
        advance(1.5);
    }

    static Strings keys(const KeyedRowsModel& rows) {
        Strings out;
        for (const auto& row : rows.rows()) out.push_back(row.key);
        return out;
    }

    VeskSource source(const std::string& id) { return VeskSource{id, id, std::nullopt, std::nullopt}; }

    testing::ModelWarnings warnings;
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    ToolRegistry tools;
    NotchDataWiring dataWiring;
    NotchData data{dataWiring.over(store, layouts, tools)};
    ArrangementModels models{data};
    QAbstractItemModelTester leftTester{models.left(), QAbstractItemModelTester::FailureReportingMode::Warning};
    QAbstractItemModelTester rightTester{models.right(), QAbstractItemModelTester::FailureReportingMode::Warning};
    QAbstractItemModelTester panelTester{models.panel(), QAbstractItemModelTester::FailureReportingMode::Warning};
    std::int64_t seq = 0;
};

TEST_F(ArrangementModelsTest, EarsAndPanelFollowTheLayoutAndTheCards) {
    NotchLayout layout;
    layout.left = {EarItem{"a"}, EarItem{"b"}, EarItem{"c"}, EarItem{"d"}};
    layout.right = {EarItem{"e"}};
    layout.panel = {PanelItem{"f"}, PanelItem{"g", PanelSize::Card}};
    layouts.setLayout(layout);
    EXPECT_TRUE(keys(*models.left()).empty()) << "no cards yet, so no chips";

    for (const char* id : {"a", "b", "c", "d", "e", "f", "g"}) send(std::string(id) + "/card", source(id));
    const Arrangement expected = data.arrangement();
    EXPECT_EQ(models.left()->rowCount(), 3) << "three chips per ear at most";
    ASSERT_EQ(models.left()->rowCount(), static_cast<int>(expected.left.size()));
    for (int row = 0; row < models.left()->rowCount(); ++row) {
        const auto chip =
            models.left()->data(models.left()->index(row), KeyedRowsModel::kValueRole).value<EarChipValue>();
        EXPECT_EQ(chip.chip(), expected.left[static_cast<std::size_t>(row)]);
    }
    EXPECT_EQ(keys(*models.right()), Strings{"e"});
    EXPECT_EQ(keys(*models.panel()), (Strings{"f", "g"}));
    const auto entry =
        models.panel()->data(models.panel()->index(1), KeyedRowsModel::kValueRole).value<PanelEntryValue>();
    EXPECT_EQ(entry.size(), int(PanelSize::Card));
    ASSERT_EQ(entry.vesks().size(), 1);
    EXPECT_EQ(entry.vesks().front().value<VeskValue>().id(), "g/card");

    layout.right = {EarItem{"f"}, EarItem{"e"}};
    layout.panel = {PanelItem{"g", PanelSize::Card}};
    layouts.setLayout(layout);
    EXPECT_EQ(keys(*models.right()), (Strings{"f", "e"}));
    EXPECT_EQ(keys(*models.panel()), Strings{"g"});
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

TEST_F(ArrangementModelsTest, ACardUpdateChangesItsChipWithoutResettingTheEar) {
    NotchLayout layout;
    layout.left = {EarItem{"a"}, EarItem{"b"}};
    layouts.setLayout(layout);
    send("a/card", source("a"));
    send("b/card", source("b"));
    testing::RowSignals seen;
    testing::countRowSignals(*models.left(), seen);

    send("b/card", source("b"), VeskState::Running, "Renamed");
    EXPECT_EQ(seen.changed, 1);
    EXPECT_EQ(seen.inserted + seen.removed + seen.moved + seen.resets, 0);
    const auto chip = models.left()->data(models.left()->index(1), KeyedRowsModel::kValueRole).value<EarChipValue>();
    EXPECT_EQ(chip.vesk().title(), "Renamed");
    EXPECT_TRUE(warnings.empty()) << warnings.text();
}

}  // namespace arrangement_models_test
}  // namespace nimbril
