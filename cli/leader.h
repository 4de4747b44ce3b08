#pragma once
// The hidden session-leader role: leads the pseudo-terminal's session, runs the command as its
// foreground job, mirrors its stops and ends the way it ended.

#include <string>
#include <vector>

namespace nimbril::vesk {

int leadSession(const std::vector<std::string>& args);

// Gives the terminal back to the leader's own group, so processes the command left running in
// its group are not hung up when the leader exits.
void keepLeftovers();

}  // namespace nimbril::vesk
