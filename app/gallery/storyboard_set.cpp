#include "app/gallery/storyboard_set.h"

#include <algorithm>

#include "app/base/file_bytes.h"
#include "app/base/file_url.h"
#include "app/gallery/ambient_fixtures.h"
#include "app/gallery/ambient_scenarios.h"
#include "app/gallery/gallery_samples.h"
#include "app/gallery/scene_card.h"
#include "app/gallery/time_fixtures.h"
#include "app/gallery/usage_fixtures.h"
#include "app/notch/drop/drop_session.h"
#include "app/notch/notch_view_model.h"
#include "app/sources/builtin_descriptors.h"
#include "app/tools/builtin_tools.h"
#include "app/tools/image/image_tool.h"

namespace nimbril::Storyboard {
namespace {

const char* const kVisitors = "dev.nimbril.posthog/visitors";
const char* const kAgent = "dev.nimbril.claude-code";
const char* const kRevenue = "dev.nimbril.stripe/revenue";
const char* const kPulls = "dev.nimbril.github/mine";
const char* const kDeploy = "dev.nimbril.vercel/project.web";
const char* const kSales = "dev.nimbril.stripe/sales";
const char* const kImageTool = "tool.image";

// Why a pack did not read: the sentence of packProblem.
struct Unread {
    std::string sentence;
};

// The pack's top level when it is a readable JSON object, else why not.
Result<nlohmann::json, Unread> packObject(const PromoPack::Place& place) {
    const std::string drawnFrom = "The storyboard scenes are drawn from a promo pack, and ";
    if (!place.folder) return Unread{drawnFrom + "NIMBRIL_PROMO_DIR, which names its folder, is not set."};
    const std::filesystem::path file = *place.folder / "pack.json";
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return Unread{drawnFrom + "there is no pack.json in " + place.folder->string() + " (NIMBRIL_PROMO_DIR)."};
    const auto text = readFileBytes(file, kMaxDocumentFileBytes);
    if (!text.ok()) {
        using Kind = FileReadError::Kind;
        const FileReadError& why = text.error();
        // Its own words follow the name ("is not a regular file"); the system's follow a colon.
        const bool said = why.kind == Kind::notARegularFile || why.kind == Kind::tooLarge;
        return Unread{drawnFrom + file.string() + (said ? " " : " could not be read: ") + why.reason() + "."};
    }
    nlohmann::json pack = nlohmann::json::parse(text.value(), nullptr, false);
    if (pack.is_discarded() || !pack.is_object()) return Unread{drawnFrom + file.string() + " is not a JSON object."};
    return pack;
}

// The picture's path when the pack folder holds that file; the desktop draws its gradient for
// one that does not load.
std::optional<std::string> picture(const PromoPack::Place& place, const char* name) {
    std::error_code error;
    const std::filesystem::path path = *place.folder / name;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path.string();
}

EarItem ear(std::string key, EarRule rule, ChipStyle style) { return {std::move(key), rule, style}; }
PanelItem panel(std::string key, PanelSize size) { return {std::move(key), size, {}}; }
VeskAppearance tint(IconTint colour) { return {colour, std::nullopt, true}; }

Vesk timerCard(double now) {
    const double left = PromoPack::timerLeft(now);
    TimerState state;
    state.activity =
        TimerState::Countdown{TimerState::Mode::timer, 3600, now + (left - 3600), std::nullopt, std::nullopt};
    return sceneCard(TimeFixtures::timer(state, now), TimeFixtures::timerSource(), now);
}

Vesk awake(std::optional<KeepAwakeState> state, double now) {
    TimeFixtures::KeepAwakeShown shown;
    shown.state = state;
    return sceneCard(TimeFixtures::keepAwakeCard(shown, now), TimeFixtures::keepAwakeSource(), now);
}

// The image tool's declaration and its first drop action.
std::optional<DropSession::Run> imageRun(std::vector<std::string> files) {
    for (ToolDescriptor& descriptor : BuiltinTools::descriptors())
        if (descriptor.id == kImageTool && !descriptor.dropActions.empty()) {
            ToolDropAction first = descriptor.dropActions.front();
            return DropSession::Run{std::move(descriptor), std::move(first), std::move(files)};
        }
    return std::nullopt;
}

}  // namespace

const std::vector<std::string>& requiredEntries() {
    static const std::vector<std::string> keys = {
        "claude.running", "claude.other",         "claude.asks",   "claude.done",        "claude.settled",
        "stripe.revenue", "stripe.revenue.after", "stripe.sale",   "stripe.sale.before", "posthog.visitors",
        "posthog.before", "github.ready",         "github.before", "vercel.building",    "vercel.live"};
    return keys;
}

std::optional<std::string> packProblem(const PromoPack::Place& place) {
    auto pack = packObject(place);
    if (pack.ok()) return std::nullopt;
    return pack.error().sentence;
}

std::optional<Set> Set::make(double now, const PromoPack::Place& place) {
    const auto pack = packObject(place);
    if (!pack.ok()) return std::nullopt;
    Set set(now);
    for (const auto& [key, entry] : pack.value().items()) {
        if (std::optional<PromoPack::Card> card = PromoPack::payload(place, key, {}, now))
            set.m_packCards.emplace(key, sceneCard(std::move(card->payload), card->source, now));
    }
    set.desktopPicture = picture(place, "desktop.jpg");
    set.videoPicture = picture(place, "video.jpg");
    set.terminalPicture = picture(place, "terminal.jpg");
    set.paperPicture = picture(place, "paper.jpg");

    using R = EarRule;
    using C = ChipStyle;
    using P = PanelSize;
    const std::string pet = BuiltinDescriptors::pip().id;
    const std::string usageID = UsageFixtures::source().id;
    const std::string awakeID = TimeFixtures::keepAwakeSource().id;
    const std::string timerID = TimeFixtures::timerSource().id;
    const std::string weatherID = AmbientFixtures::weatherSource().id;
    const std::string calendarID = AmbientFixtures::calendarSource().id;
    const std::string musicID = AmbientFixtures::nowPlayingSource().id;
    const std::string checklistID = BuiltinDescriptors::checklist().id;

    set.usage = PromoPack::usage(now);
    set.mainLeft = {ear(pet, R::Always, C::Icon), ear(kAgent, R::WhenActive, C::IconAndValue),
                    ear(kVisitors, R::Always, C::IconAndValue)};
    set.mainRight = {ear(usageID, R::Always, C::IconAndValue), ear(kRevenue, R::Always, C::IconAndValue)};
    set.mainPanel = {panel(kAgent, P::Row),    panel(kPulls, P::Row), panel(kDeploy, P::Row), panel(kVisitors, P::Tile),
                     panel(kRevenue, P::Tile), panel(kSales, P::Row), panel(usageID, P::Row)};
    set.mainLook = {{kAgent, tint(IconTint::Orange)},
                    {usageID, tint(IconTint::Orange)},
                    {kRevenue, tint(IconTint::Indigo)},
                    {kVisitors, tint(IconTint::Yellow)}};
    set.deployPanel = {panel(kDeploy, P::Row), panel(kAgent, P::Row), panel(kPulls, P::Row), panel(kVisitors, P::Tile),
                       panel(kRevenue, P::Tile)};
    set.rearrangedRight = set.mainRight;
    set.rearrangedRight.push_back(ear(kPulls, R::Always, C::Icon));
    set.rearrangedPanel = {panel(kRevenue, P::Tile), panel(kVisitors, P::Tile), panel(kAgent, P::Row),
                           panel(kDeploy, P::Row), panel(kSales, P::Row)};

    // The visitors card stands fifth at first, then leaves for its idle copy at the end.
    set.visitorsIdle = set.idle("posthog.visitors");
    set.m_desk = {set.pack("claude.running"),  set.pack("claude.other"),     set.usage,
                  set.pack("stripe.revenue"),  set.pack("posthog.visitors"), set.pack("github.ready"),
                  set.pack("vercel.building"), set.pack("stripe.sale")};
    std::erase_if(set.m_desk, [](const Vesk& card) { return card.payload.id == kVisitors; });
    set.m_desk.push_back(set.visitorsIdle);
    set.m_deskLacking = set.takeLacking();

    set.awakeOff = awake(std::nullopt, now);
    set.awakeOn = awake(KeepAwakeState{now, std::nullopt, std::nullopt}, now);
    set.checklist = PromoPack::checklist(1, now);
    set.awakePanel = {panel(kAgent, P::Row),  panel(kPulls, P::Row),   panel(kDeploy, P::Row),
                      panel(usageID, P::Row), panel(awakeID, P::Tile), panel(pet, P::Tile)};
    set.awakeLook = set.mainLook;
    set.awakeLook[awakeID] = tint(IconTint::Mint);
    set.founderPanel = {panel(kRevenue, P::Tile), panel(kVisitors, P::Tile), panel(kSales, P::Card),
                        panel(kDeploy, P::Row), panel(kPulls, P::Row)};

    const AmbientFixtures fixtures(now);
    MeetingEvent soon = fixtures.meeting();
    soon.start = now + 300;
    soon.end = soon.start + 1800;
    set.calendarLoud = fixtures.calendarCard(MeetingPlanner::Phase::soon, soon, true);
    set.timer = timerCard(now);

    set.everydayLeft = {ear(pet, R::Always, C::Icon), ear(weatherID, R::Always, C::IconAndValue)};
    set.everydayRight = {ear(timerID, R::WhenActive, C::IconAndValue), ear(calendarID, R::WhenActive, C::IconAndValue)};
    set.everydayLook = {{weatherID, tint(IconTint::Yellow)}, {timerID, tint(IconTint::Orange)}};
    set.everydayPanel = {panel(musicID, P::Row),  panel(calendarID, P::Row), panel(checklistID, P::Card),
                         panel(timerID, P::Tile), panel(weatherID, P::Tile), panel(awakeID, P::Tile)};
    set.everydayAwakeLook = set.everydayLook;
    set.everydayAwakeLook[awakeID] = tint(IconTint::Mint);

    set.weather = AmbientScenarios::dayWeather(fixtures);
    set.ambient = {set.pip(PipMood::Calm),
                   fixtures.nowPlayingCard(fixtures.song()),
                   fixtures.calendarCard(MeetingPlanner::Phase::soon),
                   set.checklist,
                   set.timer,
                   set.weather,
                   set.awakeOn};
    set.designerLeft = {ear(pet, R::Always, C::Icon), ear(musicID, R::WhenActive, C::IconAndValue)};
    set.designerRight = {ear(timerID, R::WhenActive, C::IconAndValue)};
    set.designerLook = {{timerID, tint(IconTint::Pink)}};
    set.takeLacking();
    return set;
}

Vesk Set::pack(const std::string& key) const {
    const auto found = m_packCards.find(key);
    if (found != m_packCards.end()) return found->second;
    m_lacking->insert(key);
    return Vesk{};
}

Vesk Set::idle(const std::string& key) const {
    Vesk card = pack(key);
    card.payload.state = VeskState::Idle;
    return card;
}

Vesk Set::pip(PipMood mood) const {
    const std::optional<PromoPack::Card> card = PromoPack::payload({}, "pip." + std::string(rawValue(mood)), {}, now);
    return sceneCard(card->payload, card->source, now);
}

std::vector<Vesk> Set::desk() const {
    m_lacking->insert(m_deskLacking.begin(), m_deskLacking.end());
    return m_desk;
}

std::vector<Vesk> Set::with(const Vesk& card, PipMood mood, const std::vector<std::string>& replacing) const {
    std::vector<Vesk> cards = {card, pip(mood)};
    for (const Vesk& kept : desk()) {
        if (kept.payload.id == card.payload.id) continue;
        if (std::find(replacing.begin(), replacing.end(), kept.payload.id) != replacing.end()) continue;
        cards.push_back(kept);
    }
    return cards;
}

std::vector<std::string> Set::takeLacking() const {
    std::vector<std::string> keys(m_lacking->begin(), m_lacking->end());
    m_lacking->clear();
    return keys;
}

const std::vector<std::string>& Set::developerTools() {
    static const std::vector<std::string> tools = {"tool.json", "tool.http", "tool.jwt", "tool.timestamp",
                                                   "tool.regex"};
    return tools;
}

const std::vector<std::string>& Set::designerTools() {
    static const std::vector<std::string> tools = {"tool.color", "tool.contrast", "tool.image", "tool.video",
                                                   "tool.pdf"};
    return tools;
}

const std::vector<std::string>& Set::everydayTools() {
    static const std::vector<std::string> tools = {"tool.image", "tool.pdf", "tool.qr", "tool.units"};
    return tools;
}

NotchLayout Set::layout(std::vector<EarItem> left, std::vector<EarItem> right, std::vector<PanelItem> panel,
                        std::vector<std::string> tools, std::map<std::string, VeskAppearance> appearance) {
    NotchLayout made;
    made.version = 1;
    made.left = std::move(left);
    made.right = std::move(right);
    made.panel = std::move(panel);
    made.tools = std::move(tools);
    made.appearance = std::move(appearance);
    return made;
}

std::function<void(NotchViewModel&)> openCard(const std::string& id) {
    return [id](NotchViewModel& model) {
        model.changePanel([&](NotchPanelState& state) {
            state.openVeskID = id;
            state.entrySelection = 0;
        });
    };
}

std::function<void(NotchViewModel&)> openCardOnly(const std::string& id) {
    return [id](NotchViewModel& model) { model.changePanel([&](NotchPanelState& state) { state.openVeskID = id; }); };
}

std::function<void(NotchViewModel&)> dragImagesOverImageTool() {
    return [](NotchViewModel& model) {
        std::vector<std::string> files;
        for (const std::string& path : GallerySamples::draggedImages()) files.push_back(fileAddressOf(path));
        const std::optional<DropSession::Run> run = imageRun({});
        DropSession& drop = model.drop();
        drop.setFiles(files);
        drop.setPhase(DropSession::Phase::offering);
        drop.setRun(std::nullopt);
        drop.setProgress(std::nullopt);
        drop.setTargetedID(std::string(kImageTool) + "#" + (run ? run->action.id : std::string()));
    };
}

std::function<void(NotchViewModel&)> finishedJPEGConversion(std::shared_ptr<const GallerySamples> samples) {
    return [samples](NotchViewModel& model) {
        if (!samples) return;
        const std::vector<std::filesystem::path> copies = samples->copies(GallerySamples::photoSet(), "VS11");
        std::vector<std::string> files;
        for (const auto& copy : copies) files.push_back(fileAddressOf(copy));
        const FileReport report = samples->convert(copies, ImageTool::dropJob("jpeg").value_or(ImageJob{}));
        DropSession& drop = model.drop();
        drop.setFiles(files);
        drop.setFinished(report.result());
        drop.setRun(imageRun(files));
        drop.setProgress(std::nullopt);
        drop.setTargetedID(std::nullopt);
    };
}

}  // namespace nimbril::Storyboard
