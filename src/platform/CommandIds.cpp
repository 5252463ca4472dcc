#include "platform/CommandIds.h"

#include <map>

namespace {
constexpr int kFirstMappedId = 20000;  // above every id of our templates
constexpr int kLargestWxId = 32766;

std::map<int, int>& ToWxMap() {
    static std::map<int, int> map;
    return map;
}
std::map<int, int>& FromWxMap() {
    static std::map<int, int> map;
    return map;
}
}  // namespace

namespace CommandIds {

int ToWx(int nID) {
    if (nID >= 0 && nID <= kLargestWxId && nID < kFirstMappedId) return nID;
    // The map's size before the insertion numbers the newcomer: 20000, then 20001. A known id
    // keeps its number.
    auto [it, added] =
        ToWxMap().try_emplace(nID, kFirstMappedId + static_cast<int>(ToWxMap().size()));
    if (added) FromWxMap()[it->second] = nID;
    return it->second;
}

int FromWx(int nWxID) {
    const auto it = FromWxMap().find(nWxID);
    return it == FromWxMap().end() ? nWxID : it->second;
}

}  // namespace CommandIds
