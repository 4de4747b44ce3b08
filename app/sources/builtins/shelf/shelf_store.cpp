#include "app/sources/builtins/shelf/shelf_store.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "app/platform/background_work.h"
#include "app/sources/builtins/shelf/shelf_path.h"

namespace nimbril {
namespace {

void keepLast(std::vector<std::string>& files, std::size_t count) {
    if (files.size() > count) files.erase(files.begin(), files.end() - static_cast<std::ptrdiff_t>(count));
}

std::set<std::string> standardSet(const std::vector<std::string>& files) {
    std::set<std::string> set;
    for (const auto& file : files) set.insert(standardShelfPath(file));
    return set;
}

}  // namespace

ShelfStore::ShelfStore() : m_self(std::make_shared<ShelfStore*>(this)) {}

ShelfStore::~ShelfStore() = default;

void ShelfStore::setFiles(std::vector<std::string> files) {
    if (files == m_files) return;
    m_files = std::move(files);
    m_observers.deliver();
}

void ShelfStore::add(const std::vector<std::string>& paths) {
    std::set<std::string> held = standardSet(m_files);
    std::vector<std::string> files = m_files;
    std::vector<std::string> added;
    for (const auto& path : paths) {
        if (!held.insert(standardShelfPath(path)).second) continue;
        files.push_back(path);
        added.push_back(path);
    }
    keepLast(files, kMaxFiles);
    setFiles(std::move(files));
    if (!m_keeper) return;
    std::erase_if(added, [this](const std::string& path) { return m_keeper->holds(path); });
    keep(std::move(added));
}

void ShelfStore::restore(const std::vector<std::string>& paths) {
    const std::set<std::string> held = standardSet(m_files);
    std::vector<std::string> files;
    for (const auto& path : paths)
        if (!held.contains(standardShelfPath(path))) files.push_back(path);
    files.insert(files.end(), m_files.begin(), m_files.end());
    keepLast(files, kMaxFiles);
    setFiles(std::move(files));
}

void ShelfStore::remove(const std::string& path) {
    const std::string standard = standardShelfPath(path);
    std::vector<std::string> files = m_files;
    std::erase_if(files, [&](const std::string& file) { return standardShelfPath(file) == standard; });
    setFiles(std::move(files));
}

void ShelfStore::prune() {
    std::vector<std::string> files = m_files;
    std::erase_if(files, [](const std::string& file) {
        std::error_code error;
        return !std::filesystem::exists(std::filesystem::symlink_status(file, error));
    });
    setFiles(std::move(files));
}

void ShelfStore::keepAll() {
    if (!m_keeper) return;
    std::vector<std::string> outside;
    for (const auto& file : m_files)
        if (!m_keeper->holds(file)) outside.push_back(file);
    keep(std::move(outside));
}

void ShelfStore::keep(std::vector<std::string> paths) {
    if (paths.empty() || !m_keeper) return;
    ++m_copies;
    auto work = [keeper = *m_keeper, paths = std::move(paths), self = std::weak_ptr<ShelfStore*>(m_self)] {
        std::vector<std::pair<std::string, std::optional<std::string>>> copies;
        for (const auto& path : paths) copies.emplace_back(path, keeper.copy(path));
        return BackgroundWork::FollowUp([self, copies = std::move(copies)] {
            if (const auto store = self.lock()) (*store)->applyCopies(copies);
        });
    };
    if (m_background) {
        m_background->run(std::move(work));
    } else {
        work()();
    }
}

void ShelfStore::applyCopies(const std::vector<std::pair<std::string, std::optional<std::string>>>& copies) {
    --m_copies;
    std::vector<std::string> files = m_files;
    for (const auto& [dropped, copy] : copies) {
        if (!copy) continue;
        const std::string standard = standardShelfPath(dropped);
        const auto found = std::find_if(files.begin(), files.end(),
                                        [&](const std::string& file) { return standardShelfPath(file) == standard; });
        // A file taken off meanwhile stays off; its copy goes at the next sweep.
        if (found != files.end()) *found = *copy;
    }
    setFiles(std::move(files));
}

}  // namespace nimbril
