#include "tests/shell/shell_fixture.h"

#include "app/notch/notch_ports.h"

namespace nimbril::testing {
namespace notch_lookups_test {

PreferenceDefinition option(std::string name, PreferenceDefinition::Kind type) {
    PreferenceDefinition definition;
    definition.name = std::move(name);
    definition.type = type;
    return definition;
}

ToolDescriptor tool(std::string id, std::string title, ToolCategory category) {
    ToolDescriptor descriptor;
    descriptor.id = std::move(id);
    descriptor.title = std::move(title);
    descriptor.icon = "hammer";
    descriptor.category = category;
    return descriptor;
}

class NotchLookups : public ShellTest {
protected:
    std::shared_ptr<Shell> shell = makeShell();
};

TEST_F(NotchLookups, DescribeNamesTheSourceOfAKey) {
    builtins.table = {builtin("builtin.timer", "Timer")};
    extensions.installedList = {extension("dev.example.ci", "CI"), extension("builtin.timer", "Impostor")};
    NotchCatalog catalog;
    NotchDirectory directory;
    shell->connect(catalog, directory);
    EXPECT_EQ(catalog.describedSource("dev.example.ci/build")->title, "CI");
    EXPECT_EQ(catalog.describedSource("builtin.timer/one")->title, "Timer");
    EXPECT_FALSE(catalog.describedSource("dev.unknown/x"));
}

TEST_F(NotchLookups, NeedsSetupHoldsOnlyPlacedIds) {
    extensions.waitingForSetup = {"dev.example.ci", "dev.example.mail"};
    NotchLayout layout;
    layout.addToPanel("dev.example.ci");
    layout.addToPanel("dev.example.mail/inbox");
    layouts.replace(layout);
    EXPECT_EQ(shell->needsSetup(), std::unordered_set<std::string>{"dev.example.ci"});
}

TEST_F(NotchLookups, AbsentSourcesAreTheAgentsNotInstalled) {
    agents = {{Agent::claudeCode, IntegrationStatus::connected()}, {Agent::codex, IntegrationStatus::notInstalled()}};
    EXPECT_EQ(shell->absentSources(), (std::unordered_set<std::string>{"dev.nimbril.codex", "dev.nimbril.cursor"}));
    agents = {{Agent::claudeCode, IntegrationStatus::error("broken")},
              {Agent::codex, IntegrationStatus::outdated()},
              {Agent::cursor, IntegrationStatus::disconnected()}};
    EXPECT_TRUE(shell->absentSources().empty());
}

TEST_F(NotchLookups, OptionsLeaveOutSecrets) {
    InstalledExtension mail = extension("dev.example.mail", "Mail");
    mail.manifest.preferences = {option("server", PreferenceDefinition::Kind::textfield),
                                 option("password", PreferenceDefinition::Kind::password)};
    InstalledExtension vault = extension("dev.example.vault", "Vault");
    vault.manifest.preferences = {option("token", PreferenceDefinition::Kind::password)};
    extensions.installedList = {mail, vault, extension("dev.example.bare", "Bare")};
    SourceDescriptor clock = builtin("builtin.worldclock", "World Clock");
    clock.preferences = {option("places", PreferenceDefinition::Kind::textfield)};
    builtins.table = {clock};

    const auto mailOptions = shell->options("dev.example.mail");
    ASSERT_TRUE(mailOptions);
    ASSERT_EQ(mailOptions->definitions.size(), 1u);
    EXPECT_EQ(mailOptions->definitions[0].name, "server");
    EXPECT_FALSE(shell->options("dev.example.vault"));
    EXPECT_FALSE(shell->options("dev.example.bare"));
    EXPECT_FALSE(shell->options("dev.unknown"));
    const auto clockOptions = shell->options("builtin.worldclock");
    ASSERT_TRUE(clockOptions);
    EXPECT_EQ(clockOptions->suggesters.count("places"), 1u);
}

TEST_F(NotchLookups, TheCatalogListsBuiltinsThenSourceExtensionsThenTools) {
    SourceDescriptor system = builtin("builtin.system", "System");
    system.category = SourceCategory::Mac;
    builtins.table = {builtin("builtin.timer", "Timer"), system};

    InstalledExtension shippedExample = extension("dev.nimbril.example", "Shipped example");
    shippedExample.origin = InstalledExtension::Origin::bundled;
    shippedExample.manifest.categories = std::vector<std::string>{"Example"};
    InstalledExtension userExample = extension("dev.example.sample", "User example");
    userExample.manifest.categories = std::vector<std::string>{"Example", "Fun"};
    InstalledExtension hookAndTools = extension("dev.example.hooks", "Hooks");
    hookAndTools.manifest.interval.reset();
    hookAndTools.manifest.triggers = ExtensionManifest::Triggers{true, std::nullopt};
    InstalledExtension onlyTools = extension("dev.example.tools", "Tools only");
    onlyTools.manifest.interval.reset();
    InstalledExtension plain = extension("dev.example.plain", "Plain");
    plain.manifest.interval.reset();
    InstalledExtension waiting = extension("dev.example.waiting", "Waiting");
    waiting.status = InstalledExtension::NeedsSetup{{"API key"}};
    extensions.installedList = {shippedExample, userExample, hookAndTools, onlyTools, plain, waiting};
    tools.setExtensionTools({tool("dev.example.hooks/run", "Run hook", ToolCategory::developer),
                             tool("dev.example.tools/convert", "Convert", ToolCategory::image)});

    const std::vector<CatalogEntry> entries = shell->catalog();
    std::vector<std::string> ids;
    for (const CatalogEntry& entry : entries) ids.push_back(entry.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"builtin.timer", "builtin.system", "dev.example.sample",
                                             "dev.example.hooks", "dev.example.plain", "dev.example.waiting",
                                             "dev.example.hooks/run", "dev.example.tools/convert"}));
    EXPECT_EQ(entries[1].category, "Computer");
    EXPECT_EQ(entries[2].category, "Example");
    EXPECT_EQ(entries[4].category, "Extensions");
    EXPECT_EQ(entries[4].icon, "puzzlepiece.extension");
    EXPECT_EQ(entries[4].defaultPlacement, (DefaultPlacement{std::nullopt, EarRule::WhenActive, PanelSize::Row}));
    EXPECT_TRUE(entries[5].needsSetup);
    EXPECT_EQ(entries[5].missing, std::vector<std::string>{"API key"});
    EXPECT_EQ(entries[6].kind, CatalogEntry::Kind::tool);
    EXPECT_EQ(entries[6].category, "Developer");
    EXPECT_EQ(entries[7].category, "Image");
}

TEST_F(NotchLookups, OpeningTheDirectoryClosesTheNotchAndBrowsesTheEntry) {
    NotchCatalog catalog;
    NotchDirectory directory;
    shell->connect(catalog, directory);
    directory.onOpenInDirectory(std::string("dev.example.ci"));
    EXPECT_EQ(notches.collapses, 1);
    EXPECT_EQ(settingsWindow.shown,
              (std::vector<SettingsRequest>{{SettingsPane::extensions, std::nullopt, std::nullopt, "dev.example.ci"}}));
    shell.reset();
    directory.onOpenInDirectory(std::nullopt);
    EXPECT_EQ(settingsWindow.shown.size(), 1u);
    EXPECT_TRUE(catalog.entries().empty());
}

}  // namespace notch_lookups_test
}  // namespace nimbril::testing
