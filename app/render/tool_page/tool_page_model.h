#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "app/platform/change_notifier.h"
#include "app/platform/scheduler.h"
#include "app/render/tool_page/shown_tool_texts.h"
#include "app/tools/tool_surface.h"
#include "app/tools/tool_values.h"

namespace nimbril {

class FilePanels;
class FileReveal;
class Pasteboard;
class ToolFieldItem;
class ToolSession;

// What the tool page draws for one open tool's session: the form's lines of fields, the
// buttons, the preview, the output blocks, and the run's working line and progress. The working
// line shows 0.3 s into a run and the progress 0.4 s in (each change of the running flag starts
// them over), so a quick run flickers nothing. Edits, presses, Cancel and copies go back to the
// session and the pasteboard. Main thread only.
class ToolPageModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The open panel makes one tool page.")
    // Which tool the page shows changes only with its session: a page that picks its view by it
    // is not re-evaluated (nor its view made again) whenever the tool's values or answer change.
    Q_PROPERTY(bool hasTool READ hasTool NOTIFY toolChanged)
    Q_PROPERTY(QString toolID READ toolID NOTIFY toolChanged)
    // Lines of fields, each a list of {id, kind (a FieldKind), label, placeholder, prose, fraction,
    // options, first}; they change only when the form's shape does, so a field keeps its focus while typed in.
    Q_PROPERTY(QVariantList lines READ lines NOTIFY linesChanged)
    // By field id: {text, on, number} as the session holds them. Values, buttons and blocks each
    // tell only of their own changes: at every change of the others, a view bound to one would
    // read it again, a pasted text of megabytes handed to QML anew and an answer made and compared
    // again.
    Q_PROPERTY(QVariantMap values READ values NOTIFY valuesChanged)
    // Each {id, title, primary}; with no primary action the first looks primary.
    Q_PROPERTY(QVariantList buttons READ buttons NOTIFY buttonsChanged)
    Q_PROPERTY(bool hasPrimaryAction READ hasPrimaryAction NOTIFY changed)
    // Any field, hidden ones too, that is typed into: code, number, text, pairs or colour.
    Q_PROPERTY(bool wantsKeyboard READ wantsKeyboard NOTIFY changed)
    Q_PROPERTY(QVariantList blocks READ blocks NOTIFY blocksChanged)
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(bool showsWorking READ showsWorking NOTIFY revealsChanged)
    Q_PROPERTY(bool showsProgress READ showsProgress NOTIFY revealsChanged)
    // The run has reported progress; one that has not shows only the working line.
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(QString progressLabel READ progressLabel NOTIFY changed)
    // The fraction done, or undefined for open-ended work.
    Q_PROPERTY(QVariant progressFraction READ progressFraction NOTIFY changed)
    // The live view that stands in for the form, and the presenter it binds; NoSurface and null
    // while the form shows.
    Q_PROPERTY(SurfaceView surfaceView READ surfaceView NOTIFY surfaceChanged)
    Q_PROPERTY(QObject* surface READ surface NOTIFY surfaceChanged)

public:
    // The tool's surface as the page picks its view by it.
    enum SurfaceView { NoSurface, MirrorView, TeleprompterView };
    Q_ENUM(SurfaceView)
    // A form field's kind (the case of ToolFieldKind, in its order).
    enum FieldKind { CodeField, FileField, ChoiceField, NumberField, TextField, ToggleField, PairsField, ColorField };
    Q_ENUM(FieldKind)

    static constexpr double kWorkingDelay = 0.3;
    static constexpr double kProgressDelay = 0.4;

    explicit ToolPageModel(Scheduler& scheduler, QObject* parent = nullptr);
    ~ToolPageModel() override;

    // The session shown; null shows nothing. A new session starts with its reveals hidden.
    void setSession(std::shared_ptr<ToolSession> session);
    const std::shared_ptr<ToolSession>& session() const { return m_session; }
    // What presses reach outside the page; each may be absent (a view test), which does nothing.
    struct Services {
        Pasteboard* pasteboard = nullptr;
        FileReveal* reveal = nullptr;
        // Gets only http and https addresses.
        std::function<void(const QString&)> openLink;
        // Images made inside this folder are offered for saving, others for revealing.
        std::filesystem::path privateFolder;
        // Save…'s dialog, shown with the application brought forward (`holdActivation`) and
        // the notch stepped aside (`stepAside`); each given back once the dialog answers.
        FilePanels* panels = nullptr;
        std::function<void(bool)> holdActivation;
        std::function<void(bool)> stepAside;
    };
    void setServices(Services services) { m_services = std::move(services); }
    // The surface of the tool `toolID`, shown while that tool's session is the page's; no kind
    // or a null presenter shows the form. The presenter is the caller's and must be taken back
    // here before it goes.
    void setSurface(const QString& toolID, std::optional<ToolSurface> kind, QObject* surface);

    bool hasTool() const { return m_session != nullptr; }
    QString toolID() const;
    QVariantList lines() const { return m_lines; }
    QVariantMap values() const { return m_values; }
    QVariantList buttons() const { return m_buttons; }
    bool hasPrimaryAction() const { return m_hasPrimaryAction; }
    bool wantsKeyboard() const;
    QVariantList blocks() const { return m_blocks; }
    QString preview() const { return m_preview; }
    bool running() const { return m_running; }
    bool showsWorking() const { return m_showsWorking; }
    bool showsProgress() const { return m_showsProgress; }
    bool hasProgress() const { return m_hasProgress; }
    QString progressLabel() const { return m_progressLabel; }
    QVariant progressFraction() const { return m_progressFraction; }
    std::optional<ToolSurface> surfaceKind() const { return showsSurface() ? m_surfaceKind : std::nullopt; }
    SurfaceView surfaceView() const;
    QObject* surface() const { return showsSurface() ? m_surface.data() : nullptr; }

    // The kit's control model for a field of this session's form (number, pairs, file, toggle…),
    // made once per field and session and owned here; null for an unknown id.
    Q_INVOKABLE QObject* fieldItem(const QString& fieldID);
    // The page came on screen: a live tool runs once at once.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void editText(const QString& fieldID, const QString& text);
    Q_INVOKABLE void press(const QString& actionID);
    // Return: the primary action among the buttons shown; nothing when none is (a hidden one
    // or one whose condition fails is never pressed).
    Q_INVOKABLE bool pressPrimary();
    // The progress's Cancel: the pressed action, never a live run.
    Q_INVOKABLE void cancel();
    // The copy glyph: exactly `text`, concealed for a secret.
    Q_INVOKABLE void copy(const QString& text, bool secret);
    // False when the file cannot be read (nothing is copied then).
    Q_INVOKABLE bool copyImage(const QString& path);
    Q_INVOKABLE bool copySVG(const QString& path);
    Q_INVOKABLE void openLink(const QString& url);
    Q_INVOKABLE void reveal(const QString& path);
    // Save…: asks where to put a copy of `path`; false when no dialog could be shown. The copy
    // goes to a temporary file beside the target and is renamed over it, so a failed save keeps
    // the old file; `saved` tells of a written copy.
    Q_INVOKABLE bool save(const QString& path);

signals:
    void changed();
    void valuesChanged();
    void buttonsChanged();
    void blocksChanged();
    void toolChanged();
    void linesChanged();
    void revealsChanged();
    void saved(const QString& path);
    void surfaceChanged();

private:
    void refresh();
    void followRunning(bool running);
    bool showsSurface() const;

    Scheduler& m_scheduler;
    Services m_services;
    std::shared_ptr<ToolSession> m_session;
    Subscription m_subscription;
    ScheduledTask m_workingReveal;
    ScheduledTask m_progressReveal;

    std::map<QString, std::unique_ptr<ToolFieldItem>> m_fieldItems;
    QVariantList m_lines;
    QVariantMap m_values;
    // The session's values and blocks as last handed on; none for a session not shown yet.
    std::optional<ToolValues> m_valuesShown;
    std::optional<std::uint64_t> m_blocksShown;
    ShownToolTexts m_shownTexts;
    QVariantList m_buttons;
    bool m_hasPrimaryAction = false;
    QVariantList m_blocks;
    QString m_preview;
    bool m_running = false;
    bool m_showsWorking = false;
    bool m_showsProgress = false;
    bool m_hasProgress = false;
    QString m_progressLabel;
    QVariant m_progressFraction;
    QString m_surfaceToolID;
    std::optional<ToolSurface> m_surfaceKind;
    QPointer<QObject> m_surface;
};

}  // namespace nimbril
