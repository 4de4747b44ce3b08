#include "app/platform/images/vips_warnings.h"

#include <vips/vips.h>

#include "app/platform/log.h"

namespace nimbril::VipsWarnings {
namespace {

constexpr const char* kCategory = "app.nimbril.mac.platform";

void heard(const gchar* /*domain*/, GLogLevelFlags /*level*/, const gchar* message, gpointer ledger) {
    if (auto line = static_cast<ImageWarnings*>(ledger)->said(message ? message : "")) logWarning(kCategory, *line);
}

ImageWarnings& ledger() {
    static ImageWarnings& shared = []() -> ImageWarnings& {
        // Found where another copy of this code may have left it; made and caught here otherwise.
        static std::mutex making;
        std::lock_guard lock(making);
        const GType type = vips_image_get_type();
        const GQuark key = g_quark_from_static_string("nimbril-image-warnings");
        if (auto* found = static_cast<ImageWarnings*>(g_type_get_qdata(type, key))) return *found;
        auto* made = new ImageWarnings;
        g_type_set_qdata(type, key, made);
        g_log_set_handler("VIPS", GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION), &heard,
                          made);
        return *made;
    }();
    return shared;
}

}  // namespace

void catchThem() { ledger(); }

Reading::Reading(std::string file) : m_ledger(ledger()), m_reading(m_ledger.begin(std::move(file))) {}

bool Reading::warned() const { return m_ledger.warnedDuring(m_reading); }

Reading::~Reading() {
    if (auto line = m_ledger.end(m_reading)) logWarning(kCategory, *line);
}

}  // namespace nimbril::VipsWarnings
