#include "app/sources/builtins/clipboard/clip_history.h"

#include <algorithm>
#include <filesystem>

#include "app/base/file_url.h"

namespace nimbril {

ClipHistory& ClipHistory::shared() {
    static ClipHistory history;
    return history;
}

void ClipHistory::setClips(std::vector<Clip> clips) {
    if (clips == m_clips) return;
    m_clips = std::move(clips);
    tell();
}

void ClipHistory::tell() { m_observers.deliver(); }

void ClipHistory::nameApp(const std::string& id, const std::string& app) {
    const auto found = std::find_if(m_clips.begin(), m_clips.end(), [&](const Clip& clip) { return clip.id == id; });
    if (found == m_clips.end() || found->app) return;
    found->app = app;
    tell();
}

void ClipHistory::add(Clip clip) {
    std::vector<Clip> list;
    list.reserve(m_clips.size() + 1);
    const std::string newID = clip.id;
    list.push_back(std::move(clip));
    for (const Clip& old : m_clips)
        if (!old.isSameCopy(list.front())) list.push_back(old);
    std::vector<Clip> kept;
    std::size_t imageBytes = 0;
    for (Clip& each : list) {
        if (each.imageData) {
            imageBytes += each.imageData->size();
            if (imageBytes > kImageBudget && each.id != newID) continue;
        }
        kept.push_back(std::move(each));
    }
    if (kept.size() > kMaxClips) kept.resize(kMaxClips);
    setClips(std::move(kept));
}

std::optional<Clip> ClipHistory::clip(const std::string& id) const {
    const auto found = std::find_if(m_clips.begin(), m_clips.end(), [&](const Clip& c) { return c.id == id; });
    if (found == m_clips.end()) return std::nullopt;
    return *found;
}

void ClipHistory::remove(const std::string& id) {
    std::erase_if(m_clips, [&](const Clip& c) { return c.id == id; });
    tell();
}

void ClipHistory::pruneMissingFiles() {
    std::vector<Clip> list;
    for (Clip clip : m_clips) {
        if (clip.kind == ClipItem::Kind::Files) {
            std::erase_if(clip.files, [](const std::string& url) {
                const auto path = localPathOf(url);
                std::error_code error;
                return !path || !std::filesystem::exists(*path, error);
            });
            if (clip.files.empty()) continue;
        }
        list.push_back(std::move(clip));
    }
    setClips(std::move(list));
}

void ClipHistory::restore(const std::vector<Clip>& cleared) {
    std::vector<Clip> list = m_clips;
    for (const Clip& clip : cleared) {
        const bool copiedAgain =
            std::any_of(m_clips.begin(), m_clips.end(), [&](const Clip& c) { return c.isSameCopy(clip); });
        if (!copiedAgain) list.push_back(clip);
    }
    if (list.size() > kMaxClips) list.resize(kMaxClips);
    setClips(std::move(list));
}

}  // namespace nimbril
