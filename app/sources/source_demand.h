#pragma once

namespace nimbril {

// How closely the person is looking at a source's cards right now. Sources use it only to
// choose how eagerly they refresh; it never decides whether a source runs.
//  - glanceable: an ear item with the rule "always" keeps a chip in view;
//  - focused: the notch is open and the source has a panel entry (wins over glanceable);
//  - background: everything else, and where every source starts.
enum class SourceDemand { Background, Glanceable, Focused };

}  // namespace nimbril
