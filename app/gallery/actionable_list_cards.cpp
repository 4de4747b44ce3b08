#include "app/gallery/actionable_list_cards.h"

#include "app/model/list_content.h"

namespace nimbril::ActionableListCards {
namespace {

constexpr double kStaleAfter = 600;
const std::string kCodeHost = "https://github.com";
const std::string kTracker = "https://linear.app";

VeskAction button(std::string id, std::string label, std::optional<std::string> icon = std::nullopt) {
    return VeskAction::button(std::move(id), std::move(label), VeskAction::Role::Default, std::move(icon));
}

VeskAction linkButton(std::string id, std::string label, std::string url) {
    VeskAction action = button(std::move(id), std::move(label));
    action.url = std::move(url);
    return action;
}

VeskAction merge() {
    VeskAction action = button("merge", "Merge");
    action.confirm = true;
    return action;
}

ListItem item(std::string id, std::string title, std::string subtitle, std::optional<VeskState> state,
              std::string value, std::optional<std::string> icon, std::string url, std::vector<VeskAction> buttons) {
    ListItem entry;
    entry.id = std::move(id);
    entry.title = std::move(title);
    entry.subtitle = std::move(subtitle);
    entry.state = state;
    entry.value = TypedValue::text(std::move(value));
    entry.icon = std::move(icon);
    entry.url = std::move(url);
    entry.actions = itemButtons(buttons, entry.id);
    return entry;
}

VeskPayload card(std::string id, VeskState state, std::string title, std::string subtitle, std::string icon,
                 std::string url, std::vector<ListItem> items, double now) {
    VeskPayload payload;
    payload.v = 1;
    payload.seq = 1;
    payload.id = std::move(id);
    payload.emittedAt = now;
    payload.staleAfter = now + kStaleAfter;
    payload.state = state;
    payload.title = std::move(title);
    payload.subtitle = std::move(subtitle);
    payload.icon = std::move(icon);
    payload.url = std::move(url);
    ListContent list;
    list.total = static_cast<int64_t>(items.size());
    list.items = std::move(items);
    payload.content = std::move(list);
    return payload;
}

std::vector<VeskAction> failedButtons() {
    return {button("rerun", "Re-run failed", "arrow.clockwise"),
            linkButton("log", "View log", kCodeHost + "/acme/web/pull/42/checks")};
}

const char* const kFailedSubtitle = "test and lint failed · web#42";
const char* const kApprovedSubtitle = "Approved by ana · web#40";

}  // namespace

VeskPayload inbox(double now) {
    return card(
        "dev.nimbril.github/inbox", VeskState::Failure, "Needs you", "Failed · Fix flaky login test", "tray",
        kCodeHost + "/pulls",
        {item("PR_mine", "Fix flaky login test", kFailedSubtitle, VeskState::Failure, "Failed", "arrow.triangle.pull",
              kCodeHost + "/acme/web/pull/42", failedButtons()),
         item("PR_review", "Retry uploads on flaky networks", "samuel · web#511 · 2d", VeskState::Attention, "Review",
              "eye", kCodeHost + "/acme/web/pull/511",
              {linkButton("review", "Start review", kCodeHost + "/acme/web/pull/511/files")}),
         item("n.1", "Rate limiter drops bursts", "joe: “can you look at the retry logic?” · api#88",
              VeskState::Attention, "Mention", "at", kCodeHost + "/acme/api/issues/88",
              {linkButton("open", "Open", kCodeHost + "/acme/api/issues/88"), button("done", "Done", "checkmark")}),
         item("PR_ready", "Dark mode for settings", kApprovedSubtitle, VeskState::Success, "Ready",
              "arrow.triangle.merge", kCodeHost + "/acme/web/pull/40",
              {merge(), linkButton("open", "Open", kCodeHost + "/acme/web/pull/40")})},
        now);
}

VeskPayload board(double now) {
    return card("dev.nimbril.github/mine", VeskState::Failure, "Your pull requests",
                "1 failing · 1 ready · 1 running · 1 in review", "arrow.triangle.pull", kCodeHost + "/pulls",
                {item("PR_mine", "Fix flaky login test", kFailedSubtitle, VeskState::Failure, "Failed", std::nullopt,
                      kCodeHost + "/acme/web/pull/42", failedButtons()),
                 item("PR_ready", "Dark mode for settings", kApprovedSubtitle, VeskState::Success, "Ready",
                      std::nullopt, kCodeHost + "/acme/web/pull/40", {merge()}),
                 item("PR_run", "Cache avatars", "3 of 7 checks · 1 approval · web#44", VeskState::Running, "3/7",
                      std::nullopt, kCodeHost + "/acme/web/pull/44", {}),
                 item("PR_wait", "Onboarding copy", "Waiting on samuel · web#39", VeskState::Idle, "Review",
                      std::nullopt, kCodeHost + "/acme/web/pull/39", {})},
                now);
}

VeskPayload myIssues(double now) {
    VeskAction branch = button("branch", "Copy branch", "arrow.branch");
    branch.copy = "mira/eng-228-rate-limit";
    return card(
        "dev.nimbril.linear/issues", VeskState::Idle, "My issues", "1 in progress · 1 urgent", "checklist",
        kTracker + "/acme/my-issues",
        {item("1", "Checkout fails on Safari with Apple Pay", "ENG-231 · Todo · Due today", std::nullopt, "Urgent",
              std::nullopt, kTracker + "/acme/issue/ENG-231", {button("start", "Start", "play.fill")}),
         item("2", "Rate-limit the public search endpoint", "ENG-228 · In Progress", VeskState::Running, "High",
              std::nullopt, kTracker + "/acme/issue/ENG-228", {std::move(branch)}),
         item("3", "Add request IDs to structured logs", "ENG-219 · Todo", std::nullopt, "Medium", std::nullopt,
              kTracker + "/acme/issue/ENG-219", {button("start", "Start", "play.fill")})},
        now);
}

}  // namespace nimbril::ActionableListCards
