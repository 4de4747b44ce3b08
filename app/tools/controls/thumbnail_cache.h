#pragma once

#include <cmath>
#include <cstddef>
#include <list>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

namespace nimbril {

// The key of a file's thumbnail: its path, "#", and the side in points with its fraction
// dropped, so sides 24 and 24.5 share one picture. None for a side that is not finite and positive.
std::optional<std::string> thumbnailKey(const std::string& path, double side);
// Pixels of the picture's longer side: twice the side, fraction dropped.
int thumbnailPixels(double side);

// The pictures of every thumbnail in the run, the least recently used dropped beyond `limit`.
// Safe from any thread: loads finish on worker threads while views read.
template <typename Picture>
class ThumbnailCache {
public:
    explicit ThumbnailCache(std::size_t limit = 200) : m_limit(limit) {}

    std::optional<Picture> find(const std::string& key) {
        std::lock_guard lock(m_mutex);
        const auto found = m_index.find(key);
        if (found == m_index.end()) {
            return std::nullopt;
        }
        m_order.splice(m_order.begin(), m_order, found->second);
        return found->second->second;
    }

    // A later store of the same key wins.
    void store(const std::string& key, Picture picture) {
        std::lock_guard lock(m_mutex);
        if (const auto found = m_index.find(key); found != m_index.end()) {
            m_order.erase(found->second);
            m_index.erase(found);
        }
        m_order.emplace_front(key, std::move(picture));
        m_index.emplace(key, m_order.begin());
        while (m_order.size() > m_limit) {
            m_index.erase(m_order.back().first);
            m_order.pop_back();
        }
    }

    std::size_t size() {
        std::lock_guard lock(m_mutex);
        return m_order.size();
    }

private:
    using Entry = std::pair<std::string, Picture>;
    std::size_t m_limit;
    std::mutex m_mutex;
    std::list<Entry> m_order;
    std::unordered_map<std::string, typename std::list<Entry>::iterator> m_index;
};

}  // namespace nimbril
