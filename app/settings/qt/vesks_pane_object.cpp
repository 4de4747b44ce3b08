#include "app/settings/qt/vesks_pane_object.h"

#include <QLocale>
#include <QPointer>
#include <algorithm>

#include "app/platform/clock.h"
#include "app/platform/log.h"
#include "app/runtime/extension_directory.h"
#include "app/render/components/link_opener.h"
#include "app/settings/qt/badge_tone_qml.h"
#include "app/settings/qt/extension_browser_object.h"
#include "app/settings/qt/custom_vesks_section_object.h"
#include "app/settings/qt/install_review_map.h"
#include "app/settings/qt/pip_look_section_object.h"
#include "app/settings/qt/preference_field_model.h"
#include "app/settings/support/access_section.h"
#include "app/settings/support/energy_level.h"
#include "app/settings/support/extension_badge.h"
#include "app/settings/support/extension_install_flow.h"
#include "app/settings/support/placement_label.h"
#include "app/settings/support/placement_section.h"
#include "app/settings/support/relative_time_text.h"
#include "app/settings/support/settings_selection.h"
#include "app/settings/support/sign_in_texts.h"
#include "app/settings/support/vesks_selection.h"
#include "app/shell/nimbril_links.h"
#include "app/sources/builtin_directory.h"

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.settings";
constexpr std::string_view kPetID = "builtin.pip";
constexpr std::string_view kCustomID = "builtin.custom";

static_assert(int(BadgeTone::secondary) == BadgeToneQml::Secondary && int(BadgeTone::green) == BadgeToneQml::Green &&
              int(BadgeTone::orange) == BadgeToneQml::Orange && int(BadgeTone::red) == BadgeToneQml::Red);
static_assert(int(ExtensionRowLook::Trailing::nothing) == VesksPaneObject::NoTrailing &&
              int(ExtensionRowLook::Trailing::badge) == VesksPaneObject::BadgeTrailing &&
              int(ExtensionRowLook::Trailing::placement) == VesksPaneObject::PlacementTrailing);

QString q(const std::string& text) { return QString::fromStdString(text); }
QString q(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

QVariantMap badgeMap(const InstalledExtension::Status& status) {
    const StatusBadgeLook look = statusBadge(status);
    return {{"label", q(look.label)}, {"tone", int(look.tone)}};
}

QVariantMap accessMap(const AccessSection& section) {
    QVariantList ways;
    for (std::size_t i = 0; i < section.access.ways.size(); ++i) {
        const ServiceAccess::Way& way = section.access.ways[i];
        const bool account = way.owner == "account";
        ways.push_back(QVariantMap{{"sectionTitle", q(section.wayTitle(i))},
                                   {"title", q(way.title)},
                                   {"symbol", account ? "building.2.fill" : "person.fill"},
                                   {"inUse", section.isInUse(way)},
                                   {"ownerText", account ? "Belongs to the account" : "Personal"},
                                   {"approval", q(way.approval.value_or(""))},
                                   {"admins", q(way.admins)}});
    }
    return {{"present", true},
            {"reads", q(section.access.reads)},
            {"changes", q(section.access.changes.value_or(""))},
            {"ways", ways},
            {"footer", q(section.footer(QLocale().name().toStdString()))}};
}

}  // namespace

VesksPaneObject::VesksPaneObject(const VesksPaneServices& services, SettingsSelection* selection, QObject* parent)
    : QObject(parent), m_services(services), m_selection(selection) {
    if (m_services.observeExtensions) {
        QPointer<VesksPaneObject> self(this);
        m_extensionsObservation = m_services.observeExtensions([self] {
            if (self) self->refresh();
        });
    }
    if (m_services.layouts) m_layoutObserver = m_services.layouts->get().observe([this] { emit changed(); });
    m_install =
        std::make_unique<ExtensionInstallFlow>(ExtensionInstallFlow::Services{.extensions = m_services.extensions,
                                                                              .layouts = m_services.layouts,
                                                                              .work = m_services.work,
                                                                              .archives = m_services.archives},
                                               m_selection);
    m_install->onChanged = [this] { emit installChanged(); };
    if (const auto& custom = m_services.customVesks)
        m_customVesks = new CustomVesksSectionObject(custom->store, custom->web, this);
    refresh();
}

VesksPaneObject::~VesksPaneObject() {
    m_extensionsObservation = {};
    m_layoutObserver = {};
    delete m_browser;
    m_install.reset();
    // The fields commit what was typed as they go.
    qDeleteAll(m_fields);
}

std::vector<std::string> VesksPaneObject::allIDs() const {
    std::vector<std::string> ids;
    if (m_services.builtins)
        for (const SourceDescriptor& source : m_services.builtins->get().descriptors()) ids.push_back(source.id);
    for (const InstalledExtension& item : m_services.extensions.extensions()) ids.push_back(item.id());
    return ids;
}

void VesksPaneObject::refresh() {
    const std::optional<std::string> requested = m_selection ? m_selection->extensionID() : std::nullopt;
    const VesksSelectionOutcome outcome = chooseVesksSelection(requested, m_selectedID, allIDs());
    m_selectedID = outcome.selected;
    if (outcome.requestTaken) m_selection->setExtensionID(std::nullopt);
    // The pet's section reads the stored look once per visit of its page.
    const bool petShown = m_selectedID == kPetID && m_services.builtins && m_services.layouts && selectedBuiltin();
    if (!petShown && m_pipLook) {
        m_pipLook->deleteLater();
        m_pipLook = nullptr;
    } else if (petShown && !m_pipLook) {
        m_pipLook = new PipLookSectionObject(*m_services.builtins, *m_services.layouts, std::nullopt, this);
    }
    rebuildFields();
    emit changed();
    // A package that waited while the pane was hidden is reviewed once it shows.
    if (m_shown) m_install->takePending();
    if (m_shown && m_selection && m_selection->browseEntryID()) {
        const std::string entry = *m_selection->browseEntryID();
        m_selection->setBrowseEntryID(std::nullopt);
        openBrowser(QString::fromStdString(entry));
    }
}

void VesksPaneObject::select(const QString& id) {
    m_selectedID = id.toStdString();
    refresh();
}

QObject* VesksPaneObject::customVesks() const {
    return m_selectedID == kCustomID && selectedBuiltin() ? m_customVesks : nullptr;
}

QObject* VesksPaneObject::pipLook() const { return m_pipLook; }

const SourceDescriptor* VesksPaneObject::selectedBuiltin() const {
    if (!m_services.builtins || !m_selectedID) return nullptr;
    for (const SourceDescriptor& source : m_services.builtins->get().descriptors())
        if (source.id == *m_selectedID) return &source;
    return nullptr;
}

const InstalledExtension* VesksPaneObject::selectedItem() const {
    const auto& items = m_services.extensions.extensions();
    if (m_selectedID) {
        for (const InstalledExtension& item : items)
            if (item.id() == *m_selectedID) return &item;
        if (selectedBuiltin()) return nullptr;
    }
    return items.empty() ? nullptr : &items.front();
}

std::optional<std::optional<std::string>> VesksPaneObject::placementOf(const std::string& id) const {
    if (!m_services.layouts) return std::nullopt;
    return placementLabel(id, m_services.layouts->get().layout());
}

QVariantList VesksPaneObject::rows() const {
    QVariantList rows;
    if (m_services.builtins) {
        bool first = true;
        for (const SourceDescriptor& source : m_services.builtins->get().descriptors()) {
            const auto placement = placementOf(source.id);
            const bool placed = builtinRowEmphasized(placement);
            rows.push_back(QVariantMap{{"id", q(source.id)},
                                       {"header", first ? "Built-in" : ""},
                                       {"title", q(source.title)},
                                       {"icon", q(source.icon)},
                                       {"author", ""},
                                       {"emphasized", placed},
                                       {"trailing", int(placed ? PlacementTrailing : NoTrailing)},
                                       {"placement", placed ? q(**placement) : QString()},
                                       {"badge", QVariantMap{}}});
            first = false;
        }
    }
    bool first = true;
    for (const InstalledExtension& item : m_services.extensions.extensions()) {
        const auto placement = placementOf(item.id());
        const ExtensionRowLook look = extensionRowLook(item, placement);
        rows.push_back(QVariantMap{{"id", q(item.id())},
                                   {"header", first && m_services.builtins ? "Extensions" : ""},
                                   {"title", q(item.manifest.title)},
                                   {"icon", q(item.manifest.icon.value_or("puzzlepiece.extension.fill"))},
                                   {"author", q(look.author.value_or(""))},
                                   {"emphasized", look.emphasized},
                                   {"trailing", int(look.trailing)},
                                   {"placement", placement && *placement ? q(**placement) : QString()},
                                   {"badge", badgeMap(item.status)}});
        first = false;
    }
    return rows;
}

QString VesksPaneObject::runtimeBanner() const {
    if (m_services.extensions.isRuntimeReady()) return {};
    return q(m_services.extensions.runtimeError().value_or(""));
}

VesksPaneObject::DetailKind VesksPaneObject::detailKind() const {
    if (selectedBuiltin() && m_services.layouts) return Builtin;
    if (selectedItem()) return Extension;
    return Empty;
}

QVariantMap VesksPaneObject::detail() const {
    const DetailKind kind = detailKind();
    if (kind == Builtin) return builtinDetail(*selectedBuiltin());
    if (kind == Extension) return extensionDetail(*selectedItem());
    return {};
}

QVariantMap VesksPaneObject::builtinDetail(const SourceDescriptor& source) const {
    QVariantMap detail{{"id", q(source.id)},
                       {"title", q(source.title)},
                       {"icon", q(source.icon)},
                       {"summary", q(source.summary)},
                       {"caption", "Built-in \u00B7 " + q(categoryTitle(source.category))},
                       {"permission", source.permission ? "Asks for " + q(*source.permission) + " access" : ""},
                       {"hasPreferences", !source.preferences.empty() && source.id != kPetID},
                       {"access", QVariantMap{{"present", false}}}};
    if (source.access)
        detail["access"] = accessMap(AccessSection::forBuiltin(*source.access, source, m_services.builtins->get()));
    return detail;
}

QVariantMap VesksPaneObject::extensionDetail(const InstalledExtension& item) const {
    using E = InstalledExtension;
    const ExtensionManifest& manifest = item.manifest;
    QStringList caption;
    if (manifest.author) caption << "by " + q(*manifest.author);
    if (manifest.version) caption << "v" + q(*manifest.version);
    QString needsSetup, crash, lastError;
    if (const auto* setup = std::get_if<E::NeedsSetup>(&item.status); setup && !setup->missing.empty()) {
        QStringList missing;
        for (const std::string& title : setup->missing) missing << q(title);
        needsSetup = "Needs setup: " + missing.join(", ");
    }
    const auto* crashed = std::get_if<E::Crashed>(&item.status);
    if (crashed) crash = q(crashed->reason);
    if (item.lastError && !(crashed && crashed->reason == *item.lastError)) lastError = q(*item.lastError);
    const std::vector<ExtensionSignIn> signIns = m_services.extensions.signIns(item.id());
    QVariantList signInList;
    for (const ExtensionSignIn& signIn : signIns) {
        QVariantList connections;
        for (const OAuthConnectionSummary& connection : signIn.connections)
            connections.push_back(QVariantMap{
                {"id", q(connection.id)},
                {"name", q(SignInTexts::connectionName(signIn, connection))},
                {"needsReconnect", connection.needsReconnect},
                {"subtitle", connection.needsReconnect
                                 ? QStringLiteral("Needs signing in again")
                                 : "Connected " + q(relativeTimeText(connection.connectedAt, m_services.clock.now(),
                                                                     QLocale().name().toStdString()))}});
        signInList.push_back(
            QVariantMap{{"header", q(SignInTexts::sectionHeader(signIn, signIns.size()))},
                        {"provider", q(signIn.provider)},
                        {"problem", signIn.problem ? q(SignInTexts::problemLine(*signIn.problem)) : QString()},
                        {"connections", connections},
                        {"connectLabel", q(SignInTexts::connectButton(signIn))},
                        {"explanation", signIn.connections.empty() ? q(SignInTexts::explanation(signIn)) : QString()}});
    }
    const EnergyLevel level = energyLevel(item.cpuMillisecondsLastHour, item.heapBytes);
    return {{"id", q(item.id())},
            {"title", q(manifest.title)},
            {"icon", q(manifest.icon.value_or("puzzlepiece.extension.fill"))},
            {"summary", q(manifest.description.value_or(""))},
            {"caption", caption.join("  ")},
            {"badge", badgeMap(item.status)},
            {"showEnabledSwitch", !m_services.layouts},
            {"isEnabled", item.isEnabled},
            {"needsSetup", needsSetup},
            {"crash", crash},
            {"lastError", lastError},
            {"access", manifest.access
                           ? accessMap(AccessSection::forExtension(*manifest.access, item, m_services.extensions))
                           : QVariantMap{{"present", false}}},
            {"signIns", signInList},
            {"hasPreferences", manifest.preferences && !manifest.preferences->empty()},
            {"energyLevel", int(level)},
            {"energyLabel", q(label(level))},
            {"lastRun", item.lastRunAt ? q(relativeTimeText(*item.lastRunAt, m_services.clock.now(),
                                                            QLocale().name().toStdString()))
                                       : QString()},
            {"origin", item.origin == E::Origin::bundled ? "Built-in" : "Installed"},
            {"mode", item.isDevelopment ? "Development (hot reload)" : ""},
            {"canUninstall", item.origin == E::Origin::user}};
}

std::optional<std::string> VesksPaneObject::placementID() const {
    const DetailKind kind = detailKind();
    if (!m_services.layouts || kind == Empty) return std::nullopt;
    if (kind == Builtin) return selectedBuiltin()->id;
    return selectedItem()->id();
}

std::optional<DefaultPlacement> VesksPaneObject::placementDefault() const {
    if (const SourceDescriptor* source = selectedBuiltin()) return source->defaultPlacement;
    // An extension goes in as a row that shows while active.
    return DefaultPlacement{std::nullopt, EarRule::WhenActive, PanelSize::Row};
}

QVariantMap VesksPaneObject::placement() const {
    const std::optional<std::string> id = placementID();
    if (!id) return {{"present", false}};
    const PlacementSection::State state = PlacementSection::read(m_services.layouts->get().layout(), *id);
    return {{"present", true},
            {"inPanel", state.inPanel},
            {"panelSize", state.panelSize ? int(*state.panelSize) : -1},
            {"ear", state.ear ? (*state.ear == LayoutSide::Left ? 1 : 2) : 0},
            {"rule", state.rule ? int(*state.rule) : -1},
            {"style", state.style ? int(*state.style) : -1},
            {"peeks", state.peeks},
            {"ruleLine", state.rule ? q(PlacementSection::ruleMeaning(*state.rule)) : QString()},
            {"itemsLine", q(PlacementSection::separateItemsLine(state.separateItems))},
            {"canArrange", onArrange.isConnected()}};
}

void VesksPaneObject::editLayout(const std::function<NotchLayout(const NotchLayout&)>& edit) {
    if (!placementID()) return;
    // An equal layout is not written: the store ignores it.
    LayoutStore& layouts = *m_services.layouts;
    layouts.replace(edit(layouts.layout()));
}

void VesksPaneObject::setPanel(bool on) {
    const auto id = placementID();
    editLayout([&](const NotchLayout& l) { return PlacementSection::withPanel(l, *id, on, placementDefault()); });
}

void VesksPaneObject::setPanelSize(int size) {
    if (size < 0 || size > 2) return;
    const auto id = placementID();
    editLayout([&](const NotchLayout& l) { return PlacementSection::withPanelSize(l, *id, PanelSize(size)); });
}

void VesksPaneObject::setEar(int ear) {
    if (ear < 0 || ear > 2) return;
    const auto id = placementID();
    const std::optional<LayoutSide> side =
        ear == 0 ? std::nullopt : std::optional(ear == 1 ? LayoutSide::Left : LayoutSide::Right);
    editLayout([&](const NotchLayout& l) { return PlacementSection::withEar(l, *id, side, placementDefault()); });
}

void VesksPaneObject::setRule(int rule) {
    if (rule < 0 || rule > 2) return;
    const auto id = placementID();
    editLayout([&](const NotchLayout& l) { return PlacementSection::withRule(l, *id, EarRule(rule)); });
}

void VesksPaneObject::setStyle(int style) {
    if (style < 0 || style > 3) return;
    const auto id = placementID();
    editLayout([&](const NotchLayout& l) { return PlacementSection::withStyle(l, *id, ChipStyle(style)); });
}

void VesksPaneObject::setPeeks(bool peeks) {
    const auto id = placementID();
    editLayout([&](const NotchLayout& l) { return PlacementSection::withPeeks(l, *id, peeks); });
}

void VesksPaneObject::arrange() {
    if (onArrange.isConnected()) onArrange();
}

void VesksPaneObject::setShown(bool shown) {
    if (shown == m_shown) return;
    m_shown = shown;
    rebuildFields();
    if (m_shown) m_install->takePending();
}

void VesksPaneObject::rebuildFields() {
    std::optional<std::string> owner;
    const std::vector<PreferenceDefinition>* definitions = nullptr;
    PreferenceBacking* backing = nullptr;
    const DetailKind kind = m_shown ? detailKind() : Empty;
    if (kind == Builtin && selectedBuiltin()->id != kPetID) {
        owner = selectedBuiltin()->id;
        definitions = &selectedBuiltin()->preferences;
        backing = &m_services.builtins->get();
    } else if (kind == Extension && selectedItem()->manifest.preferences) {
        owner = selectedItem()->id();
        definitions = &*selectedItem()->manifest.preferences;
        backing = &m_services.extensions;
    }
    if (owner == m_fieldsOwner) return;
    m_fieldsOwner = owner;
    const QList<QObject*> old = std::exchange(m_fields, {});
    if (owner)
        for (const PreferenceDefinition& definition : *definitions)
            m_fields.push_back(
                new PreferenceFieldModel(definition, *backing, *owner, m_services.scheduler, QLocale(), this));
    emit fieldsChanged();
    // The old fields commit as they go, after the page moved on.
    qDeleteAll(old);
}

QList<QObject*> VesksPaneObject::fields() const { return m_fields; }

QString VesksPaneObject::docsURL() const { return q(NimbrilLinks::docs().value_or("")); }

void VesksPaneObject::setEnabled(bool enabled) {
    if (const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr)
        m_services.extensions.setEnabled(enabled, item->id());
}

void VesksPaneObject::runNow() {
    if (const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr)
        m_services.extensions.runNow(item->id());
}

void VesksPaneObject::reload() {
    if (const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr)
        m_services.extensions.reload(item->id());
}

void VesksPaneObject::reveal() {
    if (const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr)
        m_services.extensions.revealInFiles(item->id());
}

void VesksPaneObject::uninstall() {
    const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr;
    if (!item) return;
    const std::string id = item->id();
    const auto result = m_services.extensions.uninstall(id);
    // A refused removal is shown and logged, never passed over.
    m_actionError = result.ok() ? QString() : q(result.error().description());
    if (!result.ok()) logError(kLogCategory, "Couldn\u2019t uninstall " + id + ": " + result.error().description());
    refresh();
}

void VesksPaneObject::connectAccount(const QString& provider) {
    if (const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr)
        m_services.extensions.connect(item->id(), provider.toStdString());
    emit changed();
}

void VesksPaneObject::disconnectAccount(const QString& provider, const QString& connection) {
    if (const InstalledExtension* item = detailKind() == Extension ? selectedItem() : nullptr)
        m_services.extensions.disconnect(item->id(), provider.toStdString(), connection.toStdString());
    emit changed();
}

void VesksPaneObject::openLink(const QString& url) { m_services.webPages.openURL(url.toStdString()); }

}  // namespace nimbril

namespace nimbril {

QVariantMap VesksPaneObject::review() const {
    if (!m_install->review()) return {{"present", false}};
    return installReviewMap(*m_install->review());
}

QString VesksPaneObject::installError() const { return QString::fromStdString(m_install->error().value_or("")); }

bool VesksPaneObject::reviewing() const { return m_install->isReviewing(); }

bool VesksPaneObject::canChoosePackage() const { return m_selection && bool(m_services.choosePackage); }

void VesksPaneObject::choosePackage() {
    if (!canChoosePackage()) return;
    QPointer<VesksPaneObject> self(this);
    m_services.choosePackage([self](std::optional<std::filesystem::path> package) {
        if (!self || !package || !self->m_selection) return;
        self->m_selection->setPendingInstall(std::move(package));
        self->refresh();
    });
}

void VesksPaneObject::confirmInstall() { m_install->install(); }

void VesksPaneObject::cancelInstall() { m_install->cancel(); }

void VesksPaneObject::dismissInstallError() { m_install->dismissError(); }

bool VesksPaneObject::canBrowse() const { return m_selection && m_services.catalog.has_value(); }

QObject* VesksPaneObject::browser() const { return m_browser; }

void VesksPaneObject::openBrowser(const QString& entry) {
    if (!canBrowse()) return;
    delete m_browser;
    QPointer<VesksPaneObject> self(this);
    ExtensionBrowserObject::Services services{
        .catalog = *m_services.catalog,
        .installed = m_services.extensions.extensions(),
        .initialSelection = entry.isEmpty() ? std::nullopt : std::optional<std::string>(entry.toStdString()),
        .onInstall =
            [self](const std::filesystem::path& package) {
                if (!self || !self->m_selection) return;
                self->closeBrowser();
                self->m_install->removeAfterReview(package);
                self->m_selection->setPendingInstall(package);
                self->refresh();
            },
        .webPages = m_services.webPages,
        .now = m_services.clock.now()};
    m_browser = new ExtensionBrowserObject(std::move(services), this);
    emit browserChanged();
}

void VesksPaneObject::closeBrowser() {
    if (!m_browser) return;
    m_browser->deleteLater();
    m_browser = nullptr;
    emit browserChanged();
}

}  // namespace nimbril
