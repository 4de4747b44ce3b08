#pragma once

#include <QObject>

#include "app/platform/screen_color/screen_color_sampler.h"

class QDBusConnection;

namespace nimbril {

// The desktop portal's colour picker (Screenshot.PickColor over the session bus): the portal
// answers through a request object's Response signal with the colour as three sRGB doubles.
class PortalScreenColorSampler final : public QObject, public ScreenColorSampler {
    Q_OBJECT

public:
    explicit PortalScreenColorSampler(QObject* parent = nullptr);

    bool isAvailable() const override;
    void pick(Picked done) override;

private:
    int m_requests = 0;
};

}  // namespace nimbril
