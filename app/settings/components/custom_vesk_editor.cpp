#include "app/settings/components/custom_vesk_editor.h"

#include <algorithm>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/url_pieces.h"
#include "app/base/web_address.h"
#include "app/design/formatting.h"
#include "app/platform/log.h"
#include "app/platform/network/http_client.h"
#include "app/sources/builtins/custom/custom_vesk_reader.h"
#include "app/sources/builtins/custom/custom_vesk_store.h"

namespace nimbril {
namespace {

constexpr std::string_view kEditorLog = "app.nimbril.mac.settings";

CustomVeskEditor::Outcome customVeskTestOutcome(const HttpAnswer& answer, const CustomVesk& tested) {
    if (!answer.ok()) return answer.errorText.empty() ? std::string("The request failed.") : answer.errorText;
    if (answer.status < 200 || answer.status > 299) return "The server answered " + std::to_string(answer.status);
    auto read = CustomVeskReader::read(answer.body, tested.path);
    if (!read.ok()) return read.error().description();
    auto typed = CustomVeskReader::typedValue(read.value(), tested);
    if (!typed.ok()) return typed.error().description();
    return typed.value();
}

}  // namespace

CustomVeskEditor::CustomVeskEditor(CustomVeskStore& store, HttpClient& web, CustomVesk working)
    : vesk(std::move(working)), m_store(store), m_web(web), m_self(std::make_shared<CustomVeskEditor*>(this)) {}

CustomVeskEditor::~CustomVeskEditor() { *m_self = nullptr; }

bool CustomVeskEditor::isNew() const {
    const auto& stored = m_store.vesks();
    return std::none_of(stored.begin(), stored.end(), [&](const CustomVesk& v) { return v.id == vesk.id; });
}

bool CustomVeskEditor::urlIsFetchable() const { return parseWebAddress(trimmedBlanks(vesk.url)).has_value(); }

std::optional<std::string> CustomVeskEditor::hint() const {
    if (!trimmedBlanks(vesk.url).empty() && !urlIsFetchable()) return std::string(kSchemeHint);
    return std::nullopt;
}

std::string CustomVeskEditor::tokenPrompt() const {
    if (m_store.secrets().exists(CustomVeskStore::tokenName(vesk.id), CustomVeskStore::kTokenOwner))
        return "Saved · type to replace";
    return "Optional, sent as a Bearer token";
}

std::vector<std::pair<std::string, std::string>> CustomVeskEditor::testHeaders(const CustomVesk& vesk,
                                                                               std::string_view token) {
    std::vector<std::pair<std::string, std::string>> headers;
    const auto set = [&headers](const std::string& name, const std::string& value) {
        const auto found = std::find_if(headers.begin(), headers.end(), [&](const auto& header) {
            return asciiLowercased(header.first) == asciiLowercased(name);
        });
        if (found != headers.end())
            found->second = value;
        else
            headers.emplace_back(name, value);
    };
    for (const CustomVesk::Header& header : vesk.headers)
        if (!header.name.empty()) set(header.name, header.value);
    if (!token.empty()) {
        const bool prefixed = asciiLowercased(token).starts_with("bearer ");
        set("Authorization", prefixed ? std::string(token) : "Bearer " + std::string(token));
    }
    return headers;
}

void CustomVeskEditor::test(std::function<void()> changed) {
    if (m_testing || !parseWebAddress(vesk.url)) return;
    m_testing = true;
    HttpRequest request;
    request.url = vesk.url;
    request.headers = testHeaders(vesk, token);
    request.timeoutSeconds = kTestTimeoutSeconds;
    request.wholeTransferSeconds = kTestTimeoutSeconds;
    // A token typed here must never follow a redirect to another site.
    request.redirects = HttpRequest::Redirects::sameOrigin;
    const CustomVesk tested = vesk;
    m_web.get(std::move(request), [self = m_self, tested, changed = std::move(changed)](HttpAnswer answer) {
        CustomVeskEditor* editor = *self;
        if (!editor) return;  // the sheet closed; the outcome shows nowhere
        editor->m_outcome = customVeskTestOutcome(answer, tested);
        editor->m_testing = false;
        if (changed) changed();
    });
}

void CustomVeskEditor::save(std::function<void()> settled) {
    if (!canSave()) return;
    m_store.save(vesk);
    m_tokenError.reset();
    if (token.empty()) {
        if (settled) settled();
        return;
    }
    m_saving = true;
    // The keyring may take as long as the person takes to answer its prompt; meanwhile the
    // sheet stays open and reads already give the new token.
    m_store.saveToken(token, vesk.id, [self = m_self, settled = std::move(settled)](Result<void, SecretError> stored) {
        CustomVeskEditor* editor = *self;
        if (!stored.ok())
            logWarning(kEditorLog, "The custom vesk's token was not stored: " + stored.error().description());
        if (!editor) return;  // the sheet closed; the log is all there is
        editor->m_saving = false;
        if (!stored.ok()) editor->m_tokenError = std::string(kTokenRefused);
        if (settled) settled();
    });
}

void CustomVeskEditor::remove() {
    if (isNew()) return;
    m_store.remove(vesk.id);
}

std::string CustomVeskEditor::outcomeText(const Outcome& outcome, std::string_view locale) {
    if (outcome.ok()) return Formatting::string(outcome.value(), Formatting::Density::regular, locale);
    return outcome.error();
}

namespace CustomVesksSectionText {

std::string rowTitle(const CustomVesk& vesk) { return vesk.name.empty() ? "Untitled" : vesk.name; }

std::string rowDetail(const CustomVesk& vesk) {
    // The host alone, a bracketed IPv6 host with its brackets; the address as it is when it has none.
    const auto authority = urlScheme(vesk.url) ? urlAuthority(vesk.url) : std::nullopt;
    if (!authority || authority->writtenHost.empty() ||
        authority->writtenHost.find_first_of(" \t") != std::string_view::npos)
        return vesk.url;
    return std::string(authority->writtenHost);
}

std::string refreshTitle(std::int64_t minutes) {
    if (minutes == 60) return "Every hour";
    return "Every " + std::to_string(minutes) + " min";
}

}  // namespace CustomVesksSectionText

}  // namespace nimbril
