#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/subscription.h"
#include "app/sources/builtins/shelf/shelf_keeper.h"

namespace nimbril {

class BackgroundWork;

// The files held on the shelf, oldest first, 500 at most; each is the same held file as any
// other path that standardizes alike, and stays in the form first given. With a keeper, newly
// held files are copied into its folder and then held as their copies. It never moves or
// deletes a person's file. Main thread only.
class ShelfStore {
public:
    static constexpr std::size_t kMaxFiles = 500;

    ShelfStore();
    ~ShelfStore();
    ShelfStore(const ShelfStore&) = delete;
    ShelfStore& operator=(const ShelfStore&) = delete;

    const std::vector<std::string>& files() const { return m_files; }
    // Observers hear only when the list differs from the one before.
    void setFiles(std::vector<std::string> files);
    [[nodiscard]] Subscription observe(std::function<void()> handler) {
        return m_observers.subscribe(std::move(handler));
    }

    const std::optional<ShelfKeeper>& keeper() const { return m_keeper; }
    void setKeeper(std::optional<ShelfKeeper> keeper) { m_keeper = std::move(keeper); }
    // Where copies are made; without it they are made at once, on the calling thread.
    void setBackground(BackgroundWork* background) { m_background = background; }
    bool isCopying() const { return m_copies > 0; }

    // Takes dropped files in after those held; a file already held is skipped.
    void add(const std::vector<std::string>& paths);
    // Puts files back in front of those held, leaving out the ones held already.
    void restore(const std::vector<std::string>& paths);
    void remove(const std::string& path);
    // Takes off the files that no longer exist.
    void prune();
    // With a keeper, copies every held file that is not a copy yet.
    void keepAll();

private:
    void keep(std::vector<std::string> paths);
    void applyCopies(const std::vector<std::pair<std::string, std::optional<std::string>>>& copies);

    std::vector<std::string> m_files;
    std::optional<ShelfKeeper> m_keeper;
    BackgroundWork* m_background = nullptr;
    int m_copies = 0;
    HandlerList<> m_observers;
    // Late copy results find the store gone through this.
    std::shared_ptr<ShelfStore*> m_self;
};

}  // namespace nimbril
