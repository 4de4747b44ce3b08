#include "app/gallery/sales_total_scenarios.h"

#include <unicode/locid.h>

#include "app/gallery/fixture_slots.h"
#include "app/gallery/layout_fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/stat_content.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/sales/sales_total.h"

namespace nimbril::SalesTotalScenarios {
namespace {

using Kind = Scenario::Kind;
using SalesTotal::Store;

Store store(std::string name, double value, std::string code, std::optional<double> reference,
            std::vector<double> series) {
    return {std::move(name), {value, std::move(code)}, reference, std::move(series), std::nullopt};
}

// Rates are given as numbers: the text reader follows the process's number locale.
CurrencyRates::Rates rates(std::map<std::string, double> perEuro) { return {"2026-10-02", std::move(perEuro)}; }

struct Revenue {
    const char* id;
    const char* title;
    const char* icon;
    double amount;
};

Vesk revenueCard(const Revenue& row, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::string(row.id) + "/revenue";
    payload.emittedAt = now;
    payload.state = VeskState::Idle;
    payload.title = "Revenue today";
    payload.icon = row.icon;
    payload.content = StatContent{TypedValue::currency(row.amount, "USD"), TypedValue::currency(10, "USD"),
                                  std::nullopt, std::nullopt, true};
    return sceneCard(std::move(payload), VeskSource{row.id, row.title, row.icon, std::nullopt}, now);
}

}  // namespace

std::vector<Scenario> build(double now) {
    const SourceDescriptor& descriptor = BuiltinDescriptors::sales();
    const VeskSource sales{descriptor.id, descriptor.title, descriptor.icon, descriptor.color};
    const icu::Locale locale = icu::Locale::getDefault();
    const auto total = [&](const std::vector<Store>& stores, const std::optional<CurrencyRates::Rates>& given) {
        return sceneCard(SalesTotal::draft(stores, "USD", given, locale).payload(sales.id, 1, now), sales, now);
    };

    const std::vector<Store> three = {store("Stripe", 820, "USD", 640, {0, 120, 300, 520, 820}),
                                      store("Paddle", 187, "USD", 210, {0, 40, 40, 187, 187}),
                                      store("Polar", 96, "EUR", 50, {0, 0, 48, 96, 96})};
    const Vesk counted = total(three, rates({{"EUR", 1.0}, {"USD", 1.1}}));
    const Vesk none = total({}, std::nullopt);
    std::vector<Store> seven = three;
    seven.push_back(store("Lemon Squeezy", 1234567, "JPY", 900000, {}));
    seven.push_back(store("Gumroad", 0, "USD", 12, {}));
    seven.push_back(store("Shopify", -49.5, "USD", 30, {0, -49.5}));
    seven.push_back(store("Dodo", 49, "INR", std::nullopt, {}));
    const Vesk many = total(seven, rates({{"EUR", 1.0}, {"USD", 1.1}, {"JPY", 162.0}, {"INR", 92.0}}));
    const Vesk noRates = total(seven, std::nullopt);
    const Vesk huge = total({store("Stripe", 12345678.91, "USD", 9999999, {0, 5000000, 12345678.91})}, std::nullopt);
    const Revenue revenues[] = {{"dev.nimbril.polar", "Polar", "snowflake", 19},
                                {"dev.nimbril.dodo", "Dodo Payments", "bird.fill", 49},
                                {"dev.nimbril.shopify", "Shopify", "bag.fill", 59}};
    std::vector<Vesk> storeCards;
    for (const Revenue& row : revenues) storeCards.push_back(revenueCard(row, now));
    const VeskSource music{"builtin.nowplaying", "Now Playing", "music.note", std::nullopt};
    const Vesk song = sceneCard(LayoutFixtures::song(now), music, now);

    const auto layout = [](std::vector<PanelItem> items) {
        NotchLayout made;
        made.panel = std::move(items);
        made.tools = LayoutFixtures::trayIDs();
        return made;
    };
    const NotchLayout tile = layout({{sales.id, PanelSize::Tile, {}}, {music.id, PanelSize::Tile, {}}});
    const NotchLayout row = layout({{music.id, PanelSize::Row, {}}, {sales.id, PanelSize::Row, {}}});
    std::vector<PanelItem> storeRows;
    for (const Vesk& card : storeCards) storeRows.push_back({card.source.id, PanelSize::Row, {}});
    const NotchLayout storesLayout = layout(std::move(storeRows));

    std::vector<Scenario> scenes;
    const auto add = [&](std::string name, std::vector<Vesk> cards, const NotchLayout& made) -> Scenario& {
        Scenario& scene = scenes.emplace_back(std::move(name), Kind::expanded, std::move(cards));
        scene.layout = made;
        return scene;
    };
    // The panel opens on the total's detail page.
    const auto opening = [](const Vesk& card) {
        return [id = card.id()](NotchViewModel& model) {
            model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; });
        };
    };
    add("Y1x-sales-total-tile", {counted, song}, tile);
    add("Y2x-sales-total-row", {song, counted}, row);
    add("Y3x-sales-total-open", {song, counted}, row).configureModel = opening(counted);
    add("Y4x-sales-total-none", {song, none}, row);
    add("Y5x-sales-total-many-tile", {many, song}, tile);
    add("Y5x-sales-total-many-row", {song, many}, row);
    add("Y5x-sales-total-many-open", {song, many}, row).configureModel = opening(many);
    add("Y5x-sales-total-no-rates", {song, noRates}, row);
    add("Y5x-sales-total-huge-tile", {huge, song}, tile);
    add("Y6x-stores-rows", storeCards, storesLayout);
    return scenes;
}

}  // namespace nimbril::SalesTotalScenarios
