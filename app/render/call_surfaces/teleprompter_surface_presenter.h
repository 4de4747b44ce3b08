#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/platform/subscription.h"
#include "app/tools/calls/teleprompter_surface_model.h"

namespace nimbril {

// What TeleprompterSurface binds: the script and its type, where the laid-out text stands, the
// glyphs of the control row and the speed and size choices. While rolling the view asks for a
// `frame` on each display frame; while paused nothing asks, and a change of the rolling state
// (a restart, a pause, a new size) moves the text at once. The view calls `appear` and
// `disappear`; repeats do nothing more. Main thread only.
class TeleprompterSurfacePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The tool page's surface host makes the teleprompter's presenter.")
    Q_PROPERTY(QString script READ script CONSTANT)
    Q_PROPERTY(double fontSize READ fontSize NOTIFY choicesChanged)
    // Added between lines.
    Q_PROPERTY(double lineSpacing READ lineSpacing NOTIFY choicesChanged)
    Q_PROPERTY(QString speed READ speed NOTIFY choicesChanged)
    Q_PROPERTY(QString size READ size NOTIFY choicesChanged)
    // Each {value, title}, as the form's choices.
    Q_PROPERTY(QVariantList speedOptions READ speedOptions CONSTANT)
    Q_PROPERTY(QVariantList sizeOptions READ sizeOptions CONSTANT)
    Q_PROPERTY(bool rolling READ rolling NOTIFY stateChanged)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY stateChanged)
    Q_PROPERTY(QString playLabel READ playLabel NOTIFY stateChanged)
    // How far up the text is drawn from the top of the area.
    Q_PROPERTY(double textShift READ textShift NOTIFY textShiftChanged)

public:
    TeleprompterSurfacePresenter(Prompter& prompter, const Clock& clock, std::string script,
                                 TeleprompterTool::Speed speed, TeleprompterTool::Size size,
                                 TeleprompterSurfaceModel::Hooks hooks, QObject* parent = nullptr);
    ~TeleprompterSurfacePresenter() override;

    TeleprompterSurfaceModel& model() { return m_model; }
    // The frames read since this presenter was made.
    int frames() const { return m_frames; }

    QString script() const { return QString::fromStdString(m_model.script()); }
    double fontSize() const { return TeleprompterTool::fontSize(m_model.size()); }
    double lineSpacing() const { return TeleprompterTool::lineSpacing(m_model.size()); }
    QString speed() const;
    QString size() const;
    QVariantList speedOptions() const;
    QVariantList sizeOptions() const;
    bool rolling() const { return m_model.isRolling(); }
    QString playSymbol() const { return QString::fromStdString(m_model.playSymbol()); }
    QString playLabel() const { return QString::fromStdString(m_model.playLabel()); }
    double textShift() const { return m_textShift; }

    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // One display frame at the clock's now.
    Q_INVOKABLE void frame();
    Q_INVOKABLE void setScriptHeight(double height);
    Q_INVOKABLE void togglePlay();
    Q_INVOKABLE void editScript();
    Q_INVOKABLE void fromTheTop();
    Q_INVOKABLE void chooseSpeed(const QString& value);
    Q_INVOKABLE void chooseSize(const QString& value);

signals:
    void choicesChanged();
    void stateChanged();
    void textShiftChanged();

private:
    // Reads where the text stands now, without counting a display frame.
    void place();

    const Clock& m_clock;
    TeleprompterSurfaceModel m_model;
    Subscription m_prompterChanges;
    double m_textShift = 0;
    bool m_wasRolling = false;
    int m_frames = 0;
};

}  // namespace nimbril
