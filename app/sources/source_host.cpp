#include "app/sources/source_host.h"

#include "app/layout/layout_key.h"
#include "app/model/store/vesk_store.h"
#include "app/platform/log.h"
#include "app/system/preferences_store.h"
#include "app/platform/secrets/secret_storing.h"
#include "app/platform/web_page_notice.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.sources";

// Whether a change of the card list reaches a card outside the `ownPrefix` ids; a change that
// could not be told card by card is taken to reach them.
bool touchesOthers(const VeskListChange& change, std::string_view ownPrefix) {
    if (change.reset) return true;
    for (const auto* ids : {&change.removed, &change.inserted, &change.moved, &change.updated})
        for (const auto& cardID : *ids)
            if (!std::string_view(cardID).starts_with(ownPrefix)) return true;
    return false;
}

}  // namespace

SourceHost::SourceHost(VeskStore& store, std::vector<SourceType> sources, std::shared_ptr<PreferencesStore> preferences,
                       Services services)
    : m_store(store),
      m_preferences(std::move(preferences)),
      m_services(std::move(services)),
      m_lifeline(std::make_shared<Lifeline>(Lifeline{this})) {
    m_descriptors.reserve(sources.size());
    for (auto& type : sources) {
        m_descriptors.push_back(type.descriptor);
        // When two types declare one id, the first keeps it.
        m_types.emplace(type.descriptor.id, std::move(type.make));
    }
}

SourceHost::~SourceHost() {
    stopAll(false);
    m_lifeline.reset();
}

std::string SourceHost::sourceID(std::string_view key) { return std::string(sourcePart(key)); }

std::vector<std::string> SourceHost::runningIDs() const {
    std::vector<std::string> ids;
    for (const auto& [id, running] : m_running) ids.push_back(id);
    return ids;
}

std::shared_ptr<SourceContext> SourceHost::context(std::string_view sourceID) const {
    const auto found = m_running.find(sourceID);
    return found == m_running.end() ? nullptr : found->second.context;
}

void SourceHost::sync(const std::unordered_set<std::string>& placedKeys) {
    std::set<std::string> wanted;
    for (const auto& key : placedKeys) {
        std::string id = sourceID(key);
        if (m_types.find(id) != m_types.end()) wanted.insert(std::move(id));
    }
    for (const auto& id : runningIDs())
        if (!wanted.count(id)) stop(id);
    for (const auto& id : wanted)
        if (!isRunning(id)) start(id);
}

void SourceHost::stopAll(bool relaunching) {
    const auto ids = runningIDs();
    for (const auto& id : ids)
        if (auto context = this->context(id)) context->isRelaunching = relaunching;
    for (const auto& id : ids) stop(id);
}

void SourceHost::stop(const std::string& id) {
    const auto found = m_running.find(id);
    if (found == m_running.end()) return;
    Running running = std::move(found->second);
    m_running.erase(found);
    logInfo(kCategory, "stop " + id);
    running.source->stop();
    running.context->removeAll();
    m_store.removeAll(id);
    // A task the source left behind may still hold the context: from now on it reaches
    // nothing, so a late card cannot come back after its source stopped.
    running.context->detach();
}

void SourceHost::start(const std::string& id) {
    const auto type = m_types.find(id);
    if (type == m_types.end() || !type->second) return;
    auto sender = veskSource(id);
    if (!sender) return;
    const SourceDescriptor* declared = descriptor(id);

    const std::weak_ptr<Lifeline> lifeline = m_lifeline;
    SourceContext::Setup setup{
        .source = *sender,
        .receive =
            [lifeline, store = &m_store](VeskMessage message, const VeskSource& from) {
                if (lifeline.lock()) store->receive(std::move(message), from);
            },
        .preferenceDefinitions = declared ? declared->preferences : std::vector<PreferenceDefinition>{},
        .preferences = m_preferences,
        .state = stateSuite(),
        .clock = &m_services.platform.clock.get(),
    };
    auto context = std::make_shared<SourceContext>(std::move(setup));
    SourceContext::Links links;
    links.openTool = [lifeline](const std::string& tool, const ToolInput& input) {
        if (const auto life = lifeline.lock()) life->host->onOpenTool(tool, input);
    };
    links.closeNotch = [lifeline] {
        if (const auto life = lifeline.lock()) life->host->onCloseNotch();
    };
    links.makeWayForSystemPrompt = [lifeline] {
        if (const auto life = lifeline.lock()) life->host->onMakeWayForSystemPrompt();
    };
    links.openSettings = [lifeline, id] {
        if (const auto life = lifeline.lock()) life->host->onOpenSettings(id);
    };
    links.webPageOpened = [lifeline] {
        if (const auto life = lifeline.lock()) life->host->m_services.webPages.post();
    };
    links.setPreference = [lifeline, id](const std::string& name, const std::optional<PreferenceValue>& value) {
        if (const auto life = lifeline.lock()) life->host->setPreference(value, name, id);
    };
    links.others = [lifeline, id]() -> std::vector<VeskPtr> {
        std::vector<VeskPtr> cards;
        if (const auto life = lifeline.lock()) {
            for (const auto& card : life->host->m_store.vesks())
                if (card && card->source.id != id) cards.push_back(card);
        }
        return cards;
    };
    links.watchOthers = [lifeline, id](std::function<void()> changed) -> Subscription {
        const auto life = lifeline.lock();
        if (!life) return {};
        const std::string own = id + "/";
        // Told once: the first change to another source's cards ends the watch.
        auto watch = std::make_shared<Subscription>();
        *watch = life->host->m_store.observe(
            [lifeline, held = std::weak_ptr<Subscription>(watch), own, changed](const VeskStore::Change& change) {
                if (change.property != VeskStore::Property::vesks || !touchesOthers(change.vesks, own)) return;
                const auto watching = held.lock();
                if (!watching || lifeline.expired()) return;
                watching->cancel();
                changed();
            });
        return Subscription([watch] { watch->cancel(); });
    };

    context->setLinks(std::move(links));

    std::shared_ptr<NativeSource> source = type->second(context, m_services.platform, m_services.supplies);
    if (!source) return;
    m_running.emplace(id, Running{source, context});
    logInfo(kCategory, "start " + id);
    source->start();
}

bool SourceHost::perform(const VeskAction& action, const Vesk& card, const std::optional<std::string>& input) {
    const std::string& id = card.source.id;
    const auto found = m_running.find(id);
    if (found == m_running.end()) return m_types.find(id) != m_types.end();
    // Held here so a press that leads to the source being stopped cannot free it mid-call.
    const std::shared_ptr<NativeSource> source = found->second.source;
    source->performOnItem(action.id, card.payload.id, action.itemID, input);
    return true;
}

void SourceHost::updateDemand(const std::map<std::string, SourceDemand>& demand) {
    for (const auto& id : runningIDs()) {
        const auto found = m_running.find(id);
        if (found == m_running.end()) continue;
        const auto wanted = demand.find(id);
        const SourceDemand next = wanted == demand.end() ? SourceDemand::Background : wanted->second;
        if (found->second.context->demand == next) continue;
        found->second.context->demand = next;
        const std::shared_ptr<NativeSource> source = found->second.source;
        source->demandChanged(next);
    }
}

const SourceDescriptor* SourceHost::descriptor(std::string_view sourceID) const {
    for (const auto& descriptor : m_descriptors)
        if (descriptor.id == sourceID) return &descriptor;
    return nullptr;
}

std::optional<VeskSource> SourceHost::veskSource(std::string_view sourceID) const {
    const SourceDescriptor* found = descriptor(sourceID);
    if (!found) return std::nullopt;
    return VeskSource{found->id, found->title, found->icon, found->color};
}

std::optional<PreferenceValue> SourceHost::preferenceValue(std::string_view name, std::string_view sourceID) const {
    const SourceDescriptor* declared = descriptor(sourceID);
    const PreferenceDefinition* definition = declared ? declared->preference(name) : nullptr;
    if (m_preferences) {
        if (auto stored = m_preferences->value(name, sourceID, definition)) return stored;
    }
    if (definition) return definition->defaultValue;
    return std::nullopt;
}

void SourceHost::setPreference(const std::optional<PreferenceValue>& value, std::string_view name,
                               std::string_view sourceID) {
    const SourceDescriptor* declared = descriptor(sourceID);
    const PreferenceDefinition* definition = declared ? declared->preference(name) : nullptr;
    if (m_preferences) m_preferences->setValue(value, name, sourceID, definition);
    const auto found = m_running.find(sourceID);
    if (found == m_running.end()) return;
    const std::shared_ptr<NativeSource> source = found->second.source;
    source->preferenceChanged(std::string(name));
}

bool SourceHost::hasSecret(std::string_view name, std::string_view sourceID) const {
    return m_services.secrets && m_services.secrets->exists(name, sourceID);
}

std::shared_ptr<DefaultsStore> SourceHost::stateSuite() {
    if (!m_stateSuite && m_services.openStateSuite) m_stateSuite = m_services.openStateSuite();
    return m_stateSuite;
}

}  // namespace nimbril
