#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/base/result.h"
#include "app/model/typed_value.h"
#include "app/sources/builtins/custom/custom_vesk.h"

namespace nimbril {

class CustomVeskStore;
class HttpClient;

// The sheet in which one custom vesk is added or changed: a working copy that reaches the store
// only through Add or Save, the token typed here (a saved one is never read back), and the
// one-off test of the address. Main thread only.
class CustomVeskEditor {
public:
    static constexpr double kTestTimeoutSeconds = 15;
    static constexpr std::string_view kSchemeHint = "Use a web address that starts with https://";
    static constexpr std::string_view kTokenRefused = "The keyring didn't keep the token.";

    // What the last test gave: the value as the card would show it, or the sentence of why not.
    using Outcome = Result<TypedValue, std::string>;

    CustomVeskEditor(CustomVeskStore& store, HttpClient& web, CustomVesk vesk);
    ~CustomVeskEditor();
    CustomVeskEditor(const CustomVeskEditor&) = delete;
    CustomVeskEditor& operator=(const CustomVeskEditor&) = delete;

    CustomVesk vesk;
    std::string token;

    // No stored vesk has the working copy's id.
    bool isNew() const;
    // The address, trimmed of spaces and tabs, is an http or https address.
    bool urlIsFetchable() const;
    // The line beside Test instead of the outcome; none shows the outcome.
    std::optional<std::string> hint() const;
    bool canTest() const { return !m_testing && urlIsFetchable(); }
    bool canSave() const { return !m_saving && vesk.isComplete(); }
    bool isTesting() const { return m_testing; }
    const std::optional<Outcome>& outcome() const { return m_outcome; }
    std::string_view confirmTitle() const { return isNew() ? "Add" : "Save"; }
    std::string tokenPrompt() const;

    // Asks the address once as typed; `changed` is called when the outcome is in. An address
    // that does not parse as typed starts nothing.
    void test(std::function<void()> changed);
    // Add or Save: the record, then the typed token when there is one. `settled` is called once
    // the keyring has answered (at once without a token, or from a store that keeps secrets
    // itself), as the editor's last act: the sheet may close then, unless tokenError says why not.
    void save(std::function<void()> settled = {});
    // A save whose token the keyring has yet to answer for.
    bool isSaving() const { return m_saving; }
    // The keyring refused the token of the last save.
    const std::optional<std::string>& tokenError() const { return m_tokenError; }
    void remove();

    // The headers the test sends: the vesk's own with names, then the typed token as a Bearer
    // token unless it already says "bearer ".
    static std::vector<std::pair<std::string, std::string>> testHeaders(const CustomVesk& vesk, std::string_view token);
    // The text of a test's outcome.
    static std::string outcomeText(const Outcome& outcome, std::string_view locale = {});

private:
    CustomVeskStore& m_store;
    HttpClient& m_web;
    bool m_testing = false;
    bool m_saving = false;
    std::optional<Outcome> m_outcome;
    std::optional<std::string> m_tokenError;
    // Lets a test that ends after the sheet closed find nobody to tell.
    std::shared_ptr<CustomVeskEditor*> m_self;
};

// The words of the section's rows and pickers.
namespace CustomVesksSectionText {
// The name, or "Untitled".
std::string rowTitle(const CustomVesk& vesk);
// The address's host, or the address as written when it has none.
std::string rowDetail(const CustomVesk& vesk);
// "Every hour" for 60, else "Every <n> min".
std::string refreshTitle(std::int64_t minutes);
inline constexpr std::int64_t kRefreshChoices[] = {1, 5, 15, 30, 60};
}  // namespace CustomVesksSectionText

}  // namespace nimbril
