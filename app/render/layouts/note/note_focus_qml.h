#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <memory>

namespace nimbril {

class NoteFocusRequest;

// The note editor's focus requests for QML, on the module's scheduler: request() starts up to
// six tries, each an `attempt` signal whose handler answers through taken().
class NoteFocusRequester : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    explicit NoteFocusRequester(QObject* parent = nullptr);
    ~NoteFocusRequester() override;

    Q_INVOKABLE void request();
    Q_INVOKABLE void cancel();
    // Called from the `attempt` handler when the editor has the focus.
    Q_INVOKABLE void taken() { m_taken = true; }

signals:
    void attempt();

private:
    std::unique_ptr<NoteFocusRequest> m_request;
    bool m_taken = false;
};

}  // namespace nimbril
