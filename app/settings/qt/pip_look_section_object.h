#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <random>

#include "app/layout/layout_store.h"
#include "app/settings/components/pip_look_section.h"

namespace nimbril {

// The pet look section as its QML binds it: the preview strip, the five look rows, the colour
// swatches and the voice, each read from the section after every change. Main thread only.
class PipLookSectionObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString name READ name NOTIFY changed)
    Q_PROPERTY(bool isPlain READ isPlain NOTIFY changed)
    Q_PROPERTY(QString previewLabel READ previewLabel NOTIFY changed)
    Q_PROPERTY(QVariantList preview READ preview NOTIFY changed)
    Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)
    Q_PROPERTY(QVariantList swatches READ swatches NOTIFY changed)
    // The tint's name, empty for the notch's primary colour.
    Q_PROPERTY(QString tint READ tint NOTIFY changed)
    Q_PROPERTY(int voice READ voice NOTIFY changed)
    Q_PROPERTY(QString voiceSample READ voiceSample NOTIFY changed)

public:
    // `seed` feeds "Surprise Me"; none takes one from the system.
    PipLookSectionObject(PreferenceBacking& host, LayoutStore& layouts, std::optional<std::uint64_t> seed = {},
                         QObject* parent = nullptr);
    ~PipLookSectionObject() override;

    QString name() const;
    bool isPlain() const { return m_section.isPlain(); }
    QString previewLabel() const;
    QVariantList preview() const;
    QVariantList rows() const;
    QVariantList swatches() const;
    QString tint() const;
    int voice() const { return int(m_section.persona().voice); }
    QString voiceSample() const;

    // Each time the section comes on screen.
    Q_INVOKABLE void load();
    Q_INVOKABLE void setName(const QString& text);
    Q_INVOKABLE void choose(const QString& part, const QString& option);
    Q_INVOKABLE void surpriseMe();
    Q_INVOKABLE void plain();
    Q_INVOKABLE void setVoice(int voice);
    Q_INVOKABLE void pickTint(const QString& tint);

signals:
    void changed();

private:
    PipLookSection m_section;
    LayoutStore& m_layouts;
    Subscription m_layoutObserver;
    std::mt19937_64 m_random;
};

}  // namespace nimbril
