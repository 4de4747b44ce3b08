#pragma once

#include <QColor>
#include <QObject>
#include <functional>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/render/controls/file_choice.h"
#include "app/render/controls/screen_color_pick.h"
#include "app/tools/controls/color_picks.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

class FileReveal;

// A stepper's minus or plus button: the value it asks for, and whether it is live.
class StepperButtonValue {
    Q_GADGET
    QML_VALUE_TYPE(stepperButton)
    Q_PROPERTY(double target MEMBER target CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

public:
    double target = 0;
    bool enabled = false;

    friend bool operator==(const StepperButtonValue&, const StepperButtonValue&) = default;
};

// A colour field's text as the chip draws it: whether it is a colour, the colour drawn
// gamut-mapped into sRGB (nothing here is colour-managed), and whether it lets some through.
class ColorFieldValue {
    Q_GADGET
    QML_VALUE_TYPE(colorFieldColor)
    Q_PROPERTY(bool valid MEMBER valid CONSTANT)
    Q_PROPERTY(QColor color MEMBER color CONSTANT)
    Q_PROPERTY(bool translucent MEMBER translucent CONSTANT)

public:
    bool valid = false;
    QColor color;
    bool translucent = false;

    friend bool operator==(const ColorFieldValue&, const ColorFieldValue&) = default;
};

// What a drop on the file well does: the well's files after it, and whether it took the drop.
class FileDropValue {
    Q_GADGET
    QML_VALUE_TYPE(fileDrop)
    Q_PROPERTY(QStringList files MEMBER files CONSTANT)
    Q_PROPERTY(bool taken MEMBER taken CONSTANT)

public:
    QStringList files;
    bool taken = false;

    friend bool operator==(const FileDropValue&, const FileDropValue&) = default;
};

// The tool kit controls' rules for QML (the controls in app/render/controls draw; this decides):
// the code input's height, the slider's and stepper's arithmetic and read-outs, the colour
// field's drawable colours and recent picks, the pairs input's list edits and the file well's
// drops, moves and texts. One instance per run, so the recent colour picks are shared by every
// colour field.
class ToolControlsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ToolControls)
    QML_SINGLETON
    Q_PROPERTY(QStringList recentPicks READ recentPicks WRITE setRecentPicks NOTIFY recentPicksChanged)
    Q_PROPERTY(bool canPick READ canPick NOTIFY eyedropperChanged)
    Q_PROPERTY(bool canChoose READ canChoose NOTIFY filePanelsChanged)

public:
    static ToolControlsQml* create(QQmlEngine*, QJSEngine*);
    static ToolControlsQml& instance();

    // Text input.
    Q_INVOKABLE double codeHeight(const QString& text, const QString& placeholder, double width) const;

    // Segments: whether these titles make a menu instead.
    Q_INVOKABLE bool choiceUsesMenu(const QStringList& titles) const;

    // Slider: the knob's place along the travel (0…1), the value a pointer at x asks for, and
    // what a candidate writes (undefined when nothing changes).
    Q_INVOKABLE double sliderFraction(double value, double lower, double upper) const;
    Q_INVOKABLE double sliderCandidate(double x, double width, double knob, double lower, double upper) const;
    Q_INVOKABLE QVariant sliderSet(double candidate, double current, double lower, double upper, double step) const;

    // Stepper: the minus (direction −1) or plus (+1) button.
    Q_INVOKABLE StepperButtonValue stepperButton(double value, double min, double max, double step,
                                                 int direction) const;
    Q_INVOKABLE QString stepperText(double value, const QString& unit) const;
    // Number input: `min`, `max`, `step` may be undefined.
    Q_INVOKABLE bool hasSlider(const QVariant& min, const QVariant& max) const;
    Q_INVOKABLE double sliderStep(const QVariant& min, const QVariant& max, const QVariant& step) const;
    Q_INVOKABLE QString readOutText(double value, const QVariant& step, const QString& unit) const;

    // Colour field: a colour text as drawn.
    Q_INVOKABLE ColorFieldValue colorOf(const QString& text) const;
    Q_INVOKABLE QStringList shownPicks(const QString& current) const;
    // A sampled colour's text, added to the recent picks.
    Q_INVOKABLE QString addPick(double red, double green, double blue, double alpha);
    QStringList recentPicks() const;
    void setRecentPicks(const QStringList& picks);
    // The eyedropper: the screen's picker and what steps aside around it (the application binds
    // them; none, and no field offers the eyedropper). `picked` is called with the text of a
    // taken colour only.
    void bindEyedropper(ScreenColorSampler* sampler, ScreenColorPick::Hooks hooks);
    bool canPick() const;
    void pickColor(std::function<void(const QString&)> picked);
    // The file well's open panel (the application binds it; none, and "Choose…" does nothing).
    // `chosen` is called with the chosen files' addresses, only when some were chosen.
    void bindFilePanels(FilePanels* panels, ModalHooks hooks);
    bool canChoose() const;
    void chooseFiles(const QStringList& types, bool multiple, std::function<void(const QStringList&)> chosen);
    // "Show in Files" of a thumbnail's menu (the application binds the file manager; none, and
    // nothing is shown). False for an address that is no local file.
    void bindFileReveal(FileReveal* reveal);
    Q_INVOKABLE bool revealFile(const QString& url);

    // Pairs input: lists of {id, name, value} (and url, tone when a tool set them).
    Q_INVOKABLE QVariantList pairsAdding(const QVariantList& pairs) const;
    Q_INVOKABLE QVariantList pairsRemoving(const QVariantList& pairs, const QString& id) const;
    Q_INVOKABLE QVariantList pairsEditing(const QVariantList& pairs, const QString& id, const QString& key,
                                          const QString& text) const;

    // File well.
    Q_INVOKABLE QString wellPrompt(bool multiple, const QVariant& placeholder) const;
    Q_INVOKABLE QString refusal(const QStringList& urls) const;
    Q_INVOKABLE int shownCount(int files) const;
    Q_INVOKABLE int overflow(int files) const;
    Q_INVOKABLE QString overflowText(int files) const;
    Q_INVOKABLE FileDropValue drop(const QStringList& dropped, const QStringList& types, bool multiple,
                                   const QStringList& current) const;
    Q_INVOKABLE QStringList chosen(const QStringList& chosen, bool multiple, const QStringList& current) const;
    Q_INVOKABLE QStringList moving(const QStringList& urls, int index, int offset) const;
    Q_INVOKABLE QStringList removing(const QStringList& urls, int index) const;
    Q_INVOKABLE QString fileName(const QString& url) const;
    // Dropped items that are file addresses, once per cleaned path.
    Q_INVOKABLE QStringList fileURLsOf(const QStringList& items) const;
    // The kind of a file and its size: "PNG image · 3 KB"; the kind alone when empty or unreadable.
    Q_INVOKABLE QString caption(const QString& url) const;
    // "3 images" and the total size of the files.
    Q_INVOKABLE QString countText(const QStringList& urls) const;
    Q_INVOKABLE QString totalSizeText(const QStringList& urls) const;

signals:
    void recentPicksChanged();
    void eyedropperChanged();
    void filePanelsChanged();

private:
    // Only through instance(): QML would make one of its own per engine with a public constructor.
    ToolControlsQml() = default;

    ColorPicks m_picks;
    std::unique_ptr<ScreenColorPick> m_eyedropper;
    std::unique_ptr<FileChoice> m_files;
    FileReveal* m_reveal = nullptr;
};

}  // namespace nimbril
