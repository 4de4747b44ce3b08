#pragma once

#include "app/platform/keyboard/key_event.h"

#include <QObject>

#include <functional>

namespace nimbril {

// Sees every key press the application receives before any window or field does, and swallows
// those the handler takes. Install it on the application object.
class ApplicationKeyFilter final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const KeyEvent&)>;

    explicit ApplicationKeyFilter(Handler handler, QObject* parent = nullptr);

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Handler m_handler;
};

}  // namespace nimbril
