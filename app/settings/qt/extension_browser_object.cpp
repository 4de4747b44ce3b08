#include "app/settings/qt/extension_browser_object.h"

#include "app/render/components/link_opener.h"
#include "app/runtime/extension_catalog.h"

namespace nimbril {
namespace {

QString browserText(const std::string& text) { return QString::fromStdString(text); }
QString browserText(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// How to add an extension to the directory: its repository's page.
constexpr std::string_view kAddYoursPath = "nimbril/extensions";

}  // namespace

ExtensionBrowserObject::ExtensionBrowserObject(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services)) {
    m_browser.selectedID = m_services.initialSelection;
    m_services.catalog.setOnChanged([this] { emit changed(); });
    if (m_services.refreshOnOpen) m_services.catalog.refreshIfStale(ExtensionBrowser::kMaxAgeSeconds, m_services.now);
}

ExtensionBrowserObject::~ExtensionBrowserObject() {
    *m_alive = false;
    m_services.catalog.setOnChanged({});
}

void ExtensionBrowserObject::setQuery(const QString& query) {
    if (query.toStdString() == m_browser.query) return;
    m_browser.query = query.toStdString();
    emit changed();
}

ExtensionBrowserObject::Content ExtensionBrowserObject::content() const {
    if (!m_services.catalog.entries().empty()) return List;
    switch (m_services.catalog.state().kind) {
        case ExtensionCatalog::LoadState::Kind::loaded:
            return Empty;
        case ExtensionCatalog::LoadState::Kind::failed:
            return Failed;
        default:
            return Loading;
    }
}

QString ExtensionBrowserObject::failedMessage() const { return browserText(m_services.catalog.state().message); }

QVariantList ExtensionBrowserObject::rows() const {
    const auto& entries = m_services.catalog.entries();
    const DirectoryListing* selected = m_browser.selected(entries);
    QVariantList rows;
    for (const DirectoryListing* entry : m_browser.shown(entries)) {
        const auto badge = ExtensionBrowser::badge(*entry, m_services.installed);
        rows.push_back(QVariantMap{{"id", browserText(entry->id)},
                                   {"title", browserText(entry->title)},
                                   {"author", browserText("by " + entry->author)},
                                   {"symbol", browserText(ExtensionBrowser::symbol(*entry))},
                                   {"badge", browserText(badge.value_or(""))},
                                   {"selected", entry == selected}});
    }
    return rows;
}

QVariantMap ExtensionBrowserObject::detail() const {
    const DirectoryListing* entry = m_browser.selected(m_services.catalog.entries());
    if (!entry) return {{"present", false}};
    QVariantList facts;
    for (const auto& fact : ExtensionBrowser::facts(*entry))
        facts.push_back(QVariantMap{{"title", browserText(fact.title)},
                                    {"symbol", browserText(fact.symbol)},
                                    {"text", browserText(fact.text)}});
    const auto button = m_browser.button(*entry, m_services.installed);
    const auto page = ExtensionBrowser::repositoryPage(*entry, ExtensionCatalog::kCodeHostWebAddress);
    return {{"present", true},
            {"id", browserText(entry->id)},
            {"title", browserText(entry->title)},
            {"author", browserText("by " + entry->author)},
            {"symbol", browserText(ExtensionBrowser::symbol(*entry))},
            {"ownerLink", page ? browserText("@" + entry->owner()) : QString()},
            {"page", browserText(page.value_or(""))},
            {"description", browserText(entry->description.value_or(""))},
            {"facts", facts},
            {"button", browserText(button.title)},
            {"buttonProminent", button.prominent},
            {"buttonEnabled", button.enabled},
            {"version", browserText("Version " + entry->version)},
            {"failure", browserText(m_browser.failure.value_or(""))},
            {"note", browserText(ExtensionBrowser::kNote)}};
}

void ExtensionBrowserObject::choose(const QString& id) {
    m_browser.choose(id.toStdString());
    emit changed();
}

void ExtensionBrowserObject::install() {
    const DirectoryListing* entry = m_browser.selected(m_services.catalog.entries());
    if (!entry || !m_browser.button(*entry, m_services.installed).enabled) return;
    m_browser.downloading = entry->id;
    m_browser.failure.reset();
    emit changed();
    // The download outlives the sheet: its file still reaches the pane.
    auto onInstall = m_services.onInstall;
    m_services.catalog.download(*entry, [this, alive = std::weak_ptr<bool>(m_alive),
                                         onInstall](Result<std::filesystem::path, CatalogError> file) {
        const auto here = alive.lock();
        if (file.ok() && onInstall) onInstall(file.value());
        if (!here || !*here) return;
        if (!file.ok()) m_browser.failure = file.error().description();
        m_browser.downloading.reset();
        emit changed();
    });
}

void ExtensionBrowserObject::tryAgain() { m_services.catalog.load(); }

void ExtensionBrowserObject::openLink(const QString& url) {
    m_services.webPages.openURL(url.isEmpty()
                                    ? std::string(ExtensionCatalog::kCodeHostWebAddress) + std::string(kAddYoursPath)
                                    : url.toStdString());
}

}  // namespace nimbril
