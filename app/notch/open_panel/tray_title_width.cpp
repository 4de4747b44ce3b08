#include "app/notch/open_panel/tray_title_width.h"

#include <QFontMetricsF>
#include <QString>

#include <memory>
#include <optional>

#include "app/design/fonts.h"
#include "app/design/typography.h"

namespace nimbril {

TitleMeasure trayTitleWidth() {
    // The font is looked up at the first measure, once the application's fonts are in place.
    auto metrics = std::make_shared<std::optional<QFontMetricsF>>();
    return [metrics](std::string_view title) {
        if (!*metrics) metrics->emplace(Fonts::font(Typography::label));
        return (*metrics)->horizontalAdvance(QString::fromUtf8(title.data(), qsizetype(title.size())));
    };
}

}  // namespace nimbril
