#include "app/notch/search/search_result_ids.h"

namespace nimbril {

std::string SearchResultID::vesk(const std::string& cardID) { return "vesk:" + cardID; }
std::string SearchResultID::item(const std::string& cardID, const std::string& itemID) {
    return "item:" + cardID + "#" + itemID;
}
std::string SearchResultID::clip(const std::string& cardID, const std::string& clipID) {
    return "clip:" + cardID + "#" + clipID;
}
std::string SearchResultID::line(const std::string& cardID, std::size_t position) {
    return "line:" + cardID + "#" + std::to_string(position);
}
std::string SearchResultID::task(const std::string& cardID, const std::string& taskID) {
    return "task:" + cardID + "#" + taskID;
}
std::string SearchResultID::file(const std::string& cardID, const std::string& path) {
    return "file:" + cardID + "#" + path;
}
std::string SearchResultID::action(const std::string& cardID, const VeskAction& action) {
    return "action:" + cardID + "#" + action.id + (action.itemID ? "@" + *action.itemID : std::string());
}
std::string SearchResultID::tool(const std::string& toolID) { return "tool:" + toolID; }
std::string SearchResultID::add(const std::string& entryID) { return "add:" + entryID; }
std::string SearchResultID::directory(const std::string& listingID) { return "directory:" + listingID; }
std::string SearchResultID::capture(const std::string& cardID) { return "capture:" + cardID; }

}  // namespace nimbril
