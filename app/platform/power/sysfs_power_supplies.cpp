#include "app/platform/power/sysfs_power_supplies.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "app/base/text_trim.h"
#include "app/platform/power/power_description.h"
#include "app/platform/system_load/proc_text.h"

namespace nimbril {
namespace {

namespace fs = std::filesystem;

std::optional<std::string> attribute(const fs::path& supply, const char* name) {
    const auto text = readProcText(supply / name, 4096);
    if (!text) return std::nullopt;
    return std::string(trimmedAsciiSpace(*text));
}

}  // namespace

std::vector<nlohmann::json> readPowerSupplies(const fs::path& folder) {
    std::vector<fs::path> supplies;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error))
        supplies.push_back(entry->path());
    std::sort(supplies.begin(), supplies.end());

    std::optional<bool> mainsOnline;
    std::vector<BatteryFacts> batteries;
    std::vector<std::string> statuses;
    for (const fs::path& supply : supplies) {
        const auto type = attribute(supply, "type");
        if (type == "Mains") {
            if (attribute(supply, "online") == "1")
                mainsOnline = true;
            else if (!mainsOnline)
                mainsOnline = false;
            continue;
        }
        if (type != "Battery" || attribute(supply, "scope") == "Device") continue;
        BatteryFacts facts;
        facts.present = attribute(supply, "present").value_or("1") != "0";
        const auto capacity = attribute(supply, "capacity");
        const auto percentage = capacity ? leadingNumber(*capacity) : std::nullopt;
        facts.percentage = percentage ? static_cast<double>(*percentage) : std::numeric_limits<double>::quiet_NaN();
        const std::string status = attribute(supply, "status").value_or("");
        facts.charging = status == "Charging";
        facts.charged = status == "Full";
        batteries.push_back(facts);
        statuses.push_back(status);
    }

    std::vector<nlohmann::json> descriptions;
    for (std::size_t i = 0; i < batteries.size(); ++i) {
        BatteryFacts facts = batteries[i];
        facts.onLinePower = mainsOnline
                                ? *mainsOnline
                                : statuses[i] == "Charging" || statuses[i] == "Full" || statuses[i] == "Not charging";
        descriptions.push_back(powerDescription(facts));
    }
    return descriptions;
}

}  // namespace nimbril
