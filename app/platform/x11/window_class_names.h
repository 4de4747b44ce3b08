#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace nimbril {

class BackgroundWork;

// The names of window classes as their desktop entries give them (`appNameOfClass`), each
// looked up once while the folders of entries keep their listings: naming a copy from a window
// whose class was named before reads no entry, and an entry installed, removed or replaced
// later is found once its folder has changed. The entries are read on a worker, since a class
// without an entry of its own has every entry read in full; the answer comes back to the main
// thread. Main thread only.
class WindowClassNames {
public:
    using Named = std::function<void(std::optional<std::string> name)>;

    // Beyond this many classes the names are looked up afresh.
    static constexpr std::size_t kMaxKept = 256;

    WindowClassNames(std::vector<std::filesystem::path> dataFolders, BackgroundWork& background);
    ~WindowClassNames();
    WindowClassNames(const WindowClassNames&) = delete;
    WindowClassNames& operator=(const WindowClassNames&) = delete;

    // Names the class to `named`: before this returns when it is kept, else once its entries have
    // been read. Asks for a class already being looked up wait for that lookup. `named` is not
    // called once this object is gone.
    void name(const std::string& windowClass, Named named);

private:
    // When each folder of entries last changed its listing; none where it cannot be told.
    using Stamps = std::vector<std::optional<std::filesystem::file_time_type>>;
    Stamps stamps() const;

    // One class being looked up, with who waits for it, made while the kept names were of
    // `generation`.
    struct Lookup {
        std::uint64_t generation = 0;
        std::vector<Named> waiting;
    };
    void lookedUp(const std::string& windowClass, const std::shared_ptr<Lookup>& lookup,
                  std::optional<std::string> name);

    std::vector<std::filesystem::path> m_dataFolders;
    BackgroundWork& m_background;
    Stamps m_stamps;
    // Counts the times the kept names were dropped: a lookup begun before a drop is not kept.
    std::uint64_t m_generation = 0;
    std::unordered_map<std::string, std::optional<std::string>> m_names;
    std::unordered_map<std::string, std::shared_ptr<Lookup>> m_lookups;
    // Lets a lookup that ends after this object find it gone.
    std::shared_ptr<WindowClassNames*> m_self;
};

}  // namespace nimbril
