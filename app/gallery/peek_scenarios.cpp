#include "app/gallery/peek_scenarios.h"

#include <cstdio>

#include "app/gallery/fixtures.h"
#include "app/gallery/scene_card.h"
#include "app/model/icon_tint.h"
#include "app/model/list_content.h"

namespace nimbril::PeekScenarios {
namespace {

const VeskSource kAgent{"dev.nimbril.claude-code", "Claude Code", "terminal.fill", IconTint::Orange};
const VeskSource kWordy{"dev.someone.wordy", "An Extension With A Name Far Too Long For The Notch", "text.bubble",
                        IconTint::Teal};
const VeskSource kPayments{"dev.nimbril.stripe", "Stripe", "creditcard.fill", IconTint::Indigo};
constexpr const char* kSalesID = "dev.nimbril.stripe/sales";
constexpr const char* kBigSale = "big";

VeskPayload question(double now) {
    return Fixtures::agent(VeskState::Attention, "api-refactor", std::nullopt, 12, now);
}

// A finished session whose first button asks for text.
VeskPayload finished(double now) {
    VeskPayload payload = Fixtures::agent(VeskState::Success, "api-refactor", std::nullopt, 12, now);
    VeskAction reply = VeskAction::button("reply", "Next task");
    reply.input = VeskAction::Input::Text;
    reply.placeholder = "What’s next?";
    payload.actions = {std::move(reply), VeskAction::button("focus", "Open")};
    return payload;
}

VeskPayload sales(double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = kSalesID;
    payload.emittedAt = now;
    payload.state = VeskState::Success;
    payload.title = "Sales today";
    ListItem item;
    item.id = kBigSale;
    item.title = "Enterprise plan, annual, five hundred seats, invoiced quarterly";
    item.subtitle = "New customer · paid by card · now";
    item.state = VeskState::Success;
    item.value = TypedValue::currency(48000, "USD");
    ListContent list;
    list.items = {std::move(item)};
    payload.content = std::move(list);
    return payload;
}

Scenario tinted(std::size_t position, IconTint tint, const Vesk& question) {
    char name[64];
    std::snprintf(name, sizeof name, "PK%02zu-colour-%s", position, std::string(nimbril::name(tint)).c_str());
    Scenario scene(name, Scenario::Kind::peek, {question});
    NotchLayout layout;
    layout.appearance[kAgent.id] = VeskAppearance{tint, std::nullopt, true};
    scene.layout = std::move(layout);
    return scene;
}

}  // namespace

NotchGeometry monitor() { return {{0, 0, 2560, 1440}, {0, 24}, false}; }

std::vector<Scenario> build(double now) {
    using Kind = Scenario::Kind;
    const Vesk asking = sceneCard(question(now), kAgent, now);
    std::vector<Scenario> scenes;
    for (std::size_t i = 0; i < allIconTints.size(); ++i) scenes.push_back(tinted(i, allIconTints[i], asking));

    scenes.emplace_back("PK20-long-source-name", Kind::peek, std::vector{sceneCard(question(now), kWordy, now)});
    scenes.emplace_back("PK21-reply-waits-for-the-notch", Kind::peek,
                        std::vector{sceneCard(finished(now), kAgent, now)});

    const Vesk sale = sceneCard(sales(now), kPayments, now);
    Scenario underQuestion("PK22-sale-under-a-question", Kind::peek, {asking, sale});
    underQuestion.alongside = Scenario::Alongside{kSalesID, kBigSale};
    scenes.push_back(underQuestion);

    underQuestion.name = "PK23-monitor-sale-under-a-question";
    underQuestion.geometry = monitor();
    scenes.push_back(std::move(underQuestion));

    Scenario itemPeek(
        "PK24-monitor-sale", Kind::peek,
        {sale, sceneCard(Fixtures::revenue(49247, std::vector<double>{0, 1200, 49247}, now), kPayments, now)});
    itemPeek.peekItemID = kBigSale;
    itemPeek.geometry = monitor();
    scenes.push_back(std::move(itemPeek));
    return scenes;
}

}  // namespace nimbril::PeekScenarios
