#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/runtime/installed_extension.h"
#include "app/settings/support/extension_browser.h"

namespace nimbril {

class ExtensionCatalog;
class LinkOpener;

// The directory browser as its QML binds it, over the shared catalog: the list, the selected
// entry's detail and install button, the spinner, empty and failed views. Made anew each time
// the sheet opens; asks the catalog for a refresh at most as often as its retry rule allows.
// Main thread only.
class ExtensionBrowserObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The Vesks pane makes the browser of its sheet.")
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY changed)
    Q_PROPERTY(Content content READ content NOTIFY changed)
    Q_PROPERTY(QString failedMessage READ failedMessage NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString nothingMatches READ nothingMatches NOTIFY changed)
    // `present` false when nothing is selected.
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY changed)

public:
    // What the sheet shows: the list, the spinner, an empty directory or the failure to load it.
    enum Content { List, Loading, Empty, Failed };
    Q_ENUM(Content)

    struct Services {
        ExtensionCatalog& catalog;
        std::vector<InstalledExtension> installed;
        std::optional<std::string> initialSelection;
        // Receives each downloaded, checked package.
        std::function<void(const std::filesystem::path&)> onInstall;
        // Opens a web address in the person's browser.
        LinkOpener& webPages;
        double now = 0;
        // False draws the catalog as it is, as the gallery does.
        bool refreshOnOpen = true;
    };

    explicit ExtensionBrowserObject(Services services, QObject* parent = nullptr);
    ~ExtensionBrowserObject() override;

    QString query() const { return QString::fromStdString(m_browser.query); }
    void setQuery(const QString& query);
    Content content() const;
    QString failedMessage() const;
    QVariantList rows() const;
    QString nothingMatches() const { return QString::fromStdString(m_browser.nothingMatches()); }
    QVariantMap detail() const;

    Q_INVOKABLE void choose(const QString& id);
    Q_INVOKABLE void install();
    Q_INVOKABLE void tryAgain();
    Q_INVOKABLE void openLink(const QString& url);

signals:
    void changed();

private:
    Services m_services;
    ExtensionBrowser m_browser;
    // Cleared when the browser goes, so that a late download only hands its file on.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
