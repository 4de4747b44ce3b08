#include "app/sources/builtins/usage/usage_payloads.h"

#include <array>

#include "app/design/formatting.h"
#include "app/design/meter_text.h"

namespace nimbril::UsagePayloads {
namespace {

using Role = VeskAction::Role;

constexpr double kStaleAfterSeconds = 3600;
constexpr double kWarningFraction = 0.8;
constexpr double kCriticalFraction = 0.95;

struct ProviderFace {
    const char* key;
    const char* title;
    const char* icon;
    const char* tool;
};

constexpr std::array<ProviderFace, 5> kFaces{{
    {"claude", "Claude", "asterisk", "Claude Code"},
    {"codex", "Codex", "hexagon", "Codex"},
    {"cursor", "Cursor", "cursorarrow.rays", "Cursor"},
    {"copilot", "Copilot", "sparkles", "the GitHub CLI"},
    {"grok", "Grok", "bolt", "the Grok CLI"},
}};

const ProviderFace& face(UsageProvider provider) { return kFaces[static_cast<std::size_t>(provider)]; }

VeskDraft card(UsageProvider provider, std::string subtitle) {
    VeskDraft draft;
    draft.key = face(provider).key;
    draft.title = face(provider).title;
    draft.icon = face(provider).icon;
    draft.subtitle = std::move(subtitle);
    draft.content = messageStatContent();
    return draft;
}

std::string downloadPage(UsageProvider provider, const UsageHosts& hosts) {
    switch (provider) {
        case UsageProvider::claude:
            return hosts.claudeProduct + "/product/claude-code";
        case UsageProvider::codex:
            return hosts.openAIDevelopers + "/codex";
        case UsageProvider::cursor:
            return hosts.cursorSite + "/download";
        case UsageProvider::copilot:
            return hosts.codeHostCLI;
        case UsageProvider::grok:
            return hosts.grokCompany;
    }
    return {};
}

VeskAction signInButton() { return VeskAction::button("signin", "Sign In", Role::Primary, "person.crop.circle"); }
VeskAction cancelButton() { return VeskAction::button("cancel", "Cancel", Role::Default, "xmark"); }

MeterLevel effectiveLevel(const Meter& meter) {
    if (meter.level) return *meter.level;
    if (meter.fraction >= kCriticalFraction) return MeterLevel::Critical;
    if (meter.fraction >= kWarningFraction) return MeterLevel::Warning;
    return MeterLevel::Normal;
}

double score(const Meter& meter) {
    const MeterLevel level = effectiveLevel(meter);
    const double rank = level == MeterLevel::Critical ? 20 : level == MeterLevel::Warning ? 10 : 0;
    return rank + meter.fraction;
}

std::string noun(const std::string& label) {
    if (label == "Session") return "this session";
    if (label == "Week") return "this week";
    if (label == "Month") return "this month";
    return "your " + label + " allowance";
}

}  // namespace

std::string usagePage(UsageProvider provider, const UsageHosts& hosts) {
    switch (provider) {
        case UsageProvider::claude:
            return hosts.claudeApp + "/settings/usage";
        case UsageProvider::codex:
            return hosts.chatApp + "/codex/settings/usage";
        case UsageProvider::cursor:
            return hosts.cursorSite + "/dashboard?tab=usage";
        case UsageProvider::copilot:
            return hosts.codeHost + "/settings/copilot/features";
        case UsageProvider::grok:
            return hosts.grokApp;
    }
    return {};
}

VeskDraft reading(const UsageReading& reading, double now, const UsageCardSettings& settings) {
    std::vector<Meter> meters = reading.meters;
    for (Meter& meter : meters)
        if (meter.resetsAt && *meter.resetsAt <= now) {
            meter.fraction = 0;
            meter.level.reset();
            meter.resetsAt.reset();
        }
    if (!reading.hasPlanLimits || meters.empty()) return noPlanLimits(reading.provider, reading.plan, settings);

    VeskDraft draft = card(reading.provider, {});
    draft.subtitle = reading.plan;
    draft.url = usagePage(reading.provider, settings.hosts);
    draft.staleAfter = reading.fetchedAt + kStaleAfterSeconds;
    if (reading.credits) draft.facts.push_back({"Credits", TypedValue::number(*reading.credits, std::nullopt, 0)});

    const Meter* worst = &meters.front();
    for (const Meter& meter : meters)
        if (score(meter) > score(*worst)) worst = &meter;
    if (effectiveLevel(*worst) != MeterLevel::Normal) {
        draft.state = VeskState::Attention;
        draft.subtitle = warning(*worst, now, settings);
    }
    draft.content = MeterContent{std::move(meters)};
    return draft;
}

std::string warning(const Meter& meter, double now, const UsageCardSettings& settings) {
    std::string text = meter.fraction >= 1 ? meter.label + " limit reached"
                                           : Formatting::string(TypedValue::percent(meter.fraction, 0),
                                                                Formatting::Density::regular, settings.locale) +
                                                 " of " + noun(meter.label) + " used";
    if (meter.resetsAt && *meter.resetsAt > now)
        text += " · resets " + MeterText::resetTime(*meter.resetsAt, now, settings.timeZone, settings.locale);
    return text;
}

VeskDraft loading(UsageProvider provider, const UsageCardSettings& settings) {
    VeskDraft draft = card(provider, "Checking your plan’s usage…");
    draft.url = usagePage(provider, settings.hosts);
    return draft;
}

VeskDraft signedOut(UsageProvider provider) {
    switch (provider) {
        case UsageProvider::cursor: {
            VeskDraft draft = card(provider, "Open Cursor to renew its sign-in");
            draft.actions = {VeskAction::button("signin", "Open Cursor", Role::Primary, "arrow.up.forward.app")};
            return draft;
        }
        case UsageProvider::copilot:
            return card(provider, "Run gh auth login in Terminal to sign in");
        case UsageProvider::grok:
            return card(provider, "Run grok login in Terminal to sign in");
        case UsageProvider::claude:
        case UsageProvider::codex:
            break;
    }
    VeskDraft draft = card(provider, std::string("Not signed in to ") + face(provider).tool);
    draft.actions = {signInButton()};
    return draft;
}

VeskDraft missingTool(UsageProvider provider, const UsageCardSettings& settings) {
    const std::string tool = face(provider).tool;
    VeskDraft draft = card(provider, "Needs " + tool);
    VeskAction get = VeskAction::button("get", "Get " + tool, Role::Primary, "arrow.down.circle");
    get.url = downloadPage(provider, settings.hosts);
    draft.actions = {std::move(get)};
    return draft;
}

VeskDraft noPlanLimits(UsageProvider provider, const std::optional<std::string>& plan,
                       const UsageCardSettings& settings) {
    if (readsThroughCLI(provider)) {
        VeskDraft draft = card(provider, "Billed per use: add an Admin key to see spend");
        draft.actions = {VeskAction::button("settings", "Add Admin Key", Role::Primary, "key")};
        return draft;
    }
    VeskDraft draft =
        card(provider, plan ? "Nothing metered on the " + *plan + " plan" : "Nothing metered on this plan");
    draft.url = usagePage(provider, settings.hosts);
    return draft;
}

VeskDraft unreadable(UsageProvider provider) {
    VeskDraft draft = card(provider, "Couldn’t read your usage");
    draft.actions = {VeskAction::button("retry", "Try Again", Role::Primary, "arrow.clockwise")};
    return draft;
}

VeskDraft noPlan(UsageProvider provider, const UsageCardSettings& settings) {
    VeskDraft draft = card(provider, provider == UsageProvider::copilot
                                         ? std::string("No Copilot on this GitHub account")
                                         : std::string("No ") + face(provider).title + " plan on this account");
    draft.url = usagePage(provider, settings.hosts);
    return draft;
}

VeskDraft signInToClaude() {
    VeskDraft draft = card(UsageProvider::claude, "Signs in through Claude Code, which Nimbril installs");
    draft.actions = {signInButton()};
    return draft;
}

VeskDraft signingIn(UsageProvider provider, const SignInPhase& phase) {
    if (const auto* waiting = std::get_if<SignInPhase::WaitingForBrowser>(&phase.value)) {
        VeskDraft draft = card(provider, "Continue in your browser");
        if (waiting->acceptsCode) {
            VeskAction paste = VeskAction::button("code", "Paste Code", Role::Default, "doc.on.clipboard");
            paste.input = VeskAction::Input::Text;
            paste.placeholder = "The code the page shows";
            draft.actions.push_back(std::move(paste));
        }
        draft.actions.push_back(cancelButton());
        return draft;
    }
    if (const auto* failed = std::get_if<SignInPhase::Failed>(&phase.value)) {
        VeskDraft draft = card(provider, failed->message);
        draft.actions = {VeskAction::button("signin", "Try Again", Role::Primary, "arrow.clockwise")};
        return draft;
    }
    VeskDraft draft = card(provider, "Installing Claude Code…");
    draft.actions = {cancelButton()};
    return draft;
}

}  // namespace nimbril::UsagePayloads
