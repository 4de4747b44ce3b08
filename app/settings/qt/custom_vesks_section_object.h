#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "app/platform/subscription.h"

namespace nimbril {

class CustomVeskEditor;
struct CustomVesk;
class CustomVeskStore;
class HttpClient;

// The custom vesks section as its QML binds it: one row per stored vesk, and the editor sheet
// while one is open. The list is read from the store on every change; the sheet's working copy
// reaches the store only through Add or Save. Main thread only.
class CustomVesksSectionObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(bool editing READ editing NOTIFY editorChanged)
    // The sheet's values: fields, buttons, hint and the last test; empty while it is closed.
    Q_PROPERTY(QVariantMap editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(QVariantList refreshChoices READ refreshChoices CONSTANT)

public:
    CustomVesksSectionObject(CustomVeskStore& store, HttpClient& web, QObject* parent = nullptr);
    ~CustomVesksSectionObject() override;

    QVariantList rows() const;
    bool editing() const { return m_editor != nullptr; }
    QVariantMap editor() const;
    QVariantList refreshChoices() const;

    // Opens the sheet on `vesk`, stored or not (the gallery's sample).
    void open(const CustomVesk& vesk);
    // "New Custom Vesk…" and "Edit…".
    Q_INVOKABLE void addNew();
    Q_INVOKABLE void edit(const QString& id);
    // One field of the working copy: name, icon, url, path, unit, token (text); format,
    // condition, refreshMinutes (whole numbers); threshold (text in the current locale).
    Q_INVOKABLE void set(const QString& field, const QVariant& value);
    Q_INVOKABLE void test();
    Q_INVOKABLE void save();
    Q_INVOKABLE void remove();
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void editorChanged();

private:
    CustomVeskStore& m_store;
    HttpClient& m_web;
    std::unique_ptr<CustomVeskEditor> m_editor;
    Subscription m_watch;
};

}  // namespace nimbril
