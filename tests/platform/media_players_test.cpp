#include <gtest/gtest.h>

#include "app/platform/media/desktop_app_name.h"
#include "app/platform/media/media_command.h"
#include "app/platform/media/mpris_bus_name.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace media_players_test {

TEST(MprisBusName, PlayerSuffixes) {
    struct Case {
        const char* busName;
        std::optional<std::string> suffix;
    };
    const Case cases[] = {
        {"org.mpris.MediaPlayer2.vlc", "vlc"},
        {"org.mpris.MediaPlayer2.vlc.instance4711", "vlc"},
        {"org.mpris.MediaPlayer2.firefox.instance_1_93", "firefox"},
        {"org.mpris.MediaPlayer2.org.gnome.Rhythmbox3", "org.gnome.Rhythmbox3"},
        {"org.mpris.MediaPlayer2.", std::nullopt},
        {"org.freedesktop.UPower", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(mprisPlayerSuffix(c.busName), c.suffix) << c.busName;
    EXPECT_EQ(mprisMethod(MediaCommand::playPause), "PlayPause");
    EXPECT_EQ(mprisMethod(MediaCommand::previous), "Previous");
}

TEST(DesktopAppName, DataFolders) {
    EXPECT_EQ(applicationDataFolders(std::nullopt, std::nullopt, std::filesystem::path("/home/p")),
              (std::vector<std::filesystem::path>{"/home/p/.local/share", "/usr/local/share", "/usr/share"}));
    EXPECT_EQ(applicationDataFolders("/data", "/a:relative:/b:", std::nullopt),
              (std::vector<std::filesystem::path>{"/data", "/a", "/b"}));
    EXPECT_EQ(applicationDataFolders("relative", "", std::filesystem::path("/h")),
              (std::vector<std::filesystem::path>{"/h/.local/share", "/usr/local/share", "/usr/share"}));
}

TEST(DesktopAppName, TheNameOfTheFirstEntryFound) {
    TempFolder user, system;
    user.write("applications/org.gnome.Lollypop.desktop",
               "[Desktop Action play]\nName=Play\n[Desktop Entry]\nType=Application\nName[de]=Lolli\n"
               "Name = Lollypop \nExec=lollypop\n");
    system.write("applications/org.gnome.Lollypop.desktop", "[Desktop Entry]\nName=System Lollypop\n");
    system.write("applications/vlc.desktop", "[Desktop Entry]\nName=VLC media player\n");
    system.write("applications/nameless.desktop", "[Desktop Entry]\nExec=x\n");
    system.write("secret.desktop", "[Desktop Entry]\nName=Outside\n");
    const std::vector<std::filesystem::path> folders{user.path(), system.path()};
    struct Case {
        const char* id;
        std::optional<std::string> name;
    };
    const Case cases[] = {
        {"org.gnome.Lollypop", "Lollypop"}, {"vlc", "VLC media player"}, {"nameless", std::nullopt},
        {"missing", std::nullopt},          {"../secret", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(desktopAppName(c.id, folders), c.name) << c.id;
}

}  // namespace media_players_test
}  // namespace nimbril::testing
