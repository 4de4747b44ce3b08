#pragma once

#include "app/integrations/agent.h"

#include <set>
#include <string>
#include <string_view>

namespace nimbril {

class DefaultsStore;
class LayoutStore;

// Where connecting a coding agent puts its extension, from the first run's agents step and from
// the Agents pane alike: beside the pet in the left ear and first in the panel, through the
// layout store, so the notch rebuilds and the extension starts. A person's own placement of it
// is left as it is. Remembers the extensions it put in (in `record` when given, so a later run
// knows them too), and disconnecting takes out only those entries, and only while they still
// stand as they were put in. Main thread only.
class AgentExtensionPlacement {
public:
    // The extension ids placed by connecting, as a list of texts in the record.
    static constexpr std::string_view kRecordKey = "agents.placedOnConnect";

    explicit AgentExtensionPlacement(LayoutStore& layouts, DefaultsStore* record = nullptr);

    // Places the agent's extension unless it is placed already; true when it put it in.
    bool place(Agent agent);
    // Takes out what place() put in for the agent, unless the person has since moved it to the
    // other ear, changed its rule, style or size, hidden a card of it, given it a look, or taken
    // either entry out; true when it took it out. Either way the extension is forgotten.
    bool takeOut(Agent agent);

private:
    std::set<std::string> placedOnConnect() const;
    void remember(std::set<std::string> keys);

    LayoutStore& m_layouts;
    DefaultsStore* m_record;
    std::set<std::string> m_memory;
};

}  // namespace nimbril
