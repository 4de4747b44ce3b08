#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/layout/layout_store.h"
#include "app/platform/subscription.h"

namespace nimbril {

class NotchViewModel;
class ToolRegistry;
class ViewInteractions;

// The all-tools page of one notch: the registry's tools in their sections or as the query finds
// them, each marked kept when the current layout's tray holds it, following the registry, the
// layout and the query. Opening and keeping go through the view model and the layout store.
// Main thread only.
class AllToolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Each open panel makes its own.")
    // The query as typed; lives in the view model, so Back from a tool finds it again.
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // Each {title, tools: [{id, title, icon, summary}]}; empty when nothing matches. It changes
    // only when what is listed does, so the cells (and the pointer's hover) stay.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY listingChanged)
    Q_PROPERTY(QString noMatchText READ noMatchText NOTIFY queryChanged)
    // What Return opens; empty when nothing is listed.
    Q_PROPERTY(QString firstToolID READ firstToolID NOTIFY listingChanged)
    // The ids the layout's tray holds now.
    Q_PROPERTY(QStringList keptIDs READ keptIDs NOTIFY keptChanged)

public:
    // All must outlive this.
    AllToolsModel(ToolRegistry& tools, LayoutStore& layouts, NotchViewModel& model, ViewInteractions& interactions,
                  QObject* parent = nullptr);
    ~AllToolsModel() override;

    QString query() const;
    void setQuery(const QString& query);
    QVariantList sections() const { return m_sections; }
    QString noMatchText() const { return m_noMatchText; }
    QString firstToolID() const { return m_firstToolID; }
    QStringList keptIDs() const { return m_keptIDs; }

    // The page came on screen to be typed into: the panel takes the keyboard.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void open(const QString& id);
    // Return in the search field: the first listed tool, if any.
    Q_INVOKABLE void openFirst();
    // Keeps the tool in the tray, at its end, or takes every copy of it out, by what the
    // layout holds now rather than what was drawn.
    Q_INVOKABLE void toggleKept(const QString& id);

signals:
    void queryChanged();
    void listingChanged();
    void keptChanged();

private:
    void refresh();

    ToolRegistry& m_tools;
    LayoutStore& m_layouts;
    NotchViewModel& m_model;
    QPointer<ViewInteractions> m_interactions;
    Subscription m_registry;
    Subscription m_layoutObserver;
    QVariantList m_sections;
    QString m_noMatchText;
    QString m_firstToolID;
    QString m_query;
    QStringList m_keptIDs;
};

}  // namespace nimbril
