#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/base/wired.h"
#include "app/layout/default_placement.h"
#include "app/layout/layout_store.h"
#include "app/settings/vesks_pane_services.h"

namespace nimbril {

class ExtensionInstallFlow;
class PreferenceFieldModel;
class SettingsSelection;
struct InstalledExtension;
struct SourceDescriptor;

// The Vesks pane as its QML binds it: the list of built-in sources and extensions with their
// placements, the selection, and the selected entry's page (header, problems, placement, access,
// sign-ins, option fields, info). It owns no data: everything is read again from the hosts and
// the layout on each change, and every action goes back to them. Main thread only.
class VesksPaneObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings window makes one Vesks pane.")
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QString runtimeBanner READ runtimeBanner NOTIFY changed)
    Q_PROPERTY(QString selectedID READ selectedID NOTIFY changed)
    Q_PROPERTY(DetailKind detailKind READ detailKind NOTIFY changed)
    Q_PROPERTY(QVariantMap detail READ detail NOTIFY changed)
    Q_PROPERTY(QVariantMap placement READ placement NOTIFY changed)
    Q_PROPERTY(QList<QObject*> fields READ fields NOTIFY fieldsChanged)
    Q_PROPERTY(QString docsURL READ docsURL CONSTANT)
    Q_PROPERTY(QString actionError READ actionError NOTIFY changed)
    // Whether the pane is on screen: only a shown pane has option fields, so only what a person
    // saw is committed when it goes.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY fieldsChanged)
    // The install review sheet's values; `present` false while none is shown.
    Q_PROPERTY(QVariantMap review READ review NOTIFY installChanged)
    Q_PROPERTY(QString installError READ installError NOTIFY installChanged)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY installChanged)
    Q_PROPERTY(bool canChoosePackage READ canChoosePackage CONSTANT)
    Q_PROPERTY(bool canBrowse READ canBrowse CONSTANT)
    // The directory browser while its sheet shows, else null.
    Q_PROPERTY(QObject* browser READ browser NOTIFY browserChanged)
    // The custom vesks section, on the custom source's page; null elsewhere or without a store.
    Q_PROPERTY(QObject* customVesks READ customVesks NOTIFY changed)
    // The pet look section, on the pet's page; made anew each time that page is selected.
    Q_PROPERTY(QObject* pipLook READ pipLook NOTIFY changed)

public:
    // What the selection's page is about: a built-in source, an extension, or nothing.
    enum DetailKind { Builtin, Extension, Empty };
    Q_ENUM(DetailKind)
    // ExtensionRowLook::Trailing, in its order: what a row of the list shows at its end.
    enum RowTrailing { NoTrailing, BadgeTrailing, PlacementTrailing };
    Q_ENUM(RowTrailing)

    VesksPaneObject(const VesksPaneServices& services, SettingsSelection* selection, QObject* parent = nullptr);
    ~VesksPaneObject() override;

    QVariantList rows() const;
    QString runtimeBanner() const;
    QString selectedID() const { return QString::fromStdString(m_selectedID.value_or("")); }
    DetailKind detailKind() const;
    QVariantMap detail() const;
    QVariantMap placement() const;
    QList<QObject*> fields() const;
    QString docsURL() const;
    QString actionError() const { return m_actionError; }
    bool shown() const { return m_shown; }
    QVariantMap review() const;
    QString installError() const;
    bool reviewing() const;
    bool canChoosePackage() const;
    bool canBrowse() const;
    QObject* browser() const;
    QObject* customVesks() const;
    QObject* pipLook() const;
    void setShown(bool shown);

    // "Arrange in the Notch…"; hidden while nothing is connected.
    Wired<void()> onArrange{"VesksPaneObject::onArrange"};

    // Runs the selection rule again (also after the window's request changed).
    Q_INVOKABLE void refresh();
    Q_INVOKABLE void select(const QString& id);
    Q_INVOKABLE void setPanel(bool on);
    Q_INVOKABLE void setPanelSize(int size);
    // 0 off, 1 left, 2 right.
    Q_INVOKABLE void setEar(int ear);
    Q_INVOKABLE void setRule(int rule);
    Q_INVOKABLE void setStyle(int style);
    Q_INVOKABLE void setPeeks(bool peeks);
    Q_INVOKABLE void arrange();
    Q_INVOKABLE void setEnabled(bool enabled);
    Q_INVOKABLE void runNow();
    Q_INVOKABLE void reload();
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void uninstall();
    Q_INVOKABLE void connectAccount(const QString& provider);
    Q_INVOKABLE void disconnectAccount(const QString& provider, const QString& connection);
    Q_INVOKABLE void openLink(const QString& url);
    // "Install…": the picker's choice waits in the selection for its review.
    Q_INVOKABLE void choosePackage();
    Q_INVOKABLE void confirmInstall();
    Q_INVOKABLE void cancelInstall();
    Q_INVOKABLE void dismissInstallError();
    // "Browse…", or a request for one entry; closing forgets the entry.
    Q_INVOKABLE void openBrowser(const QString& entry = {});
    Q_INVOKABLE void closeBrowser();

signals:
    void changed();
    void fieldsChanged();
    void installChanged();
    void browserChanged();

private:
    std::vector<std::string> allIDs() const;
    const SourceDescriptor* selectedBuiltin() const;
    const InstalledExtension* selectedItem() const;
    std::optional<std::optional<std::string>> placementOf(const std::string& id) const;
    std::optional<std::string> placementID() const;
    std::optional<DefaultPlacement> placementDefault() const;
    void editLayout(const std::function<NotchLayout(const NotchLayout&)>& edit);
    void rebuildFields();
    QVariantMap extensionDetail(const InstalledExtension& item) const;
    QVariantMap builtinDetail(const SourceDescriptor& source) const;

    VesksPaneServices m_services;
    SettingsSelection* m_selection;
    std::optional<std::string> m_selectedID;
    std::optional<std::string> m_fieldsOwner;
    QList<QObject*> m_fields;
    QString m_actionError;
    bool m_shown = false;
    Subscription m_extensionsObservation;
    Subscription m_layoutObserver;
    std::unique_ptr<ExtensionInstallFlow> m_install;
    QObject* m_browser = nullptr;
    QObject* m_customVesks = nullptr;
    QObject* m_pipLook = nullptr;
};

}  // namespace nimbril
