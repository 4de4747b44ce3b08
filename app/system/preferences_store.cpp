#include "app/system/preferences_store.h"

#include "app/base/ascii.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "app/platform/log.h"
#include "app/system/defaults_suites.h"

namespace nimbril {
namespace {

using Kind = PreferenceDefinition::Kind;

bool isPassword(const PreferenceDefinition* definition) {
    return definition != nullptr && definition->type == Kind::password;
}

// The leading number of a text, after white space; 0 when there is none.
double numberInText(std::string_view text) {
    const auto begin = text.find_first_not_of(" \t\n\r");
    if (begin == std::string_view::npos) return 0;
    text.remove_prefix(begin);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double result = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), result);
    if (error != std::errc() || !std::isfinite(result)) return 0;
    return result;
}

double asNumber(const DefaultsValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b ? 1 : 0;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return static_cast<double>(*i);
    if (const auto* d = std::get_if<double>(&value)) return *d;
    if (const auto* s = std::get_if<std::string>(&value)) return numberInText(*s);
    return 0;
}

bool asBool(const DefaultsValue& value) {
    if (const auto* b = std::get_if<bool>(&value)) return *b;
    if (const auto* i = std::get_if<std::int64_t>(&value)) return *i != 0;
    if (const auto* d = std::get_if<double>(&value)) return *d != 0;
    if (const auto* s = std::get_if<std::string>(&value)) {
        const std::string text = asciiLowercased(*s);
        return text == "yes" || text == "true" || numberInText(text) != 0;
    }
    return false;
}

std::string numberText(double value) {
    std::array<char, 64> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return error == std::errc() ? std::string(buffer.data(), end) : std::string();
}

std::optional<std::string> asText(const DefaultsValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return *s;
    if (const auto* b = std::get_if<bool>(&value)) return std::string(*b ? "1" : "0");
    if (const auto* i = std::get_if<std::int64_t>(&value)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&value)) return numberText(*d);
    return std::nullopt;
}

}  // namespace

PreferencesStore::PreferencesStore(std::shared_ptr<DefaultsStore> defaults, std::shared_ptr<SecretStoring> secrets)
    : m_defaults(std::move(defaults)), m_secrets(std::move(secrets)) {}

std::shared_ptr<PreferencesStore> PreferencesStore::open(std::string_view suiteName,
                                                         std::shared_ptr<SecretStoring> secrets) {
    return std::make_shared<PreferencesStore>(DefaultsSuites::open(suiteName), std::move(secrets));
}

std::string PreferencesStore::key(std::string_view ownerId, std::string_view name) {
    std::string result(ownerId);
    result += '.';
    result += name;
    return result;
}

std::optional<PreferenceValue> PreferencesStore::value(std::string_view name, std::string_view ownerId,
                                                       const PreferenceDefinition* definition) const {
    if (isPassword(definition)) {
        if (auto secret = m_secrets->read(name, ownerId)) return PreferenceValue(std::move(*secret));
        return std::nullopt;
    }
    const auto stored = m_defaults->value(key(ownerId, name));
    if (!stored) return std::nullopt;
    const Kind kind = definition != nullptr ? definition->type : Kind::textfield;
    if (kind == Kind::number) return PreferenceValue(asNumber(*stored));
    if (kind == Kind::checkbox) return PreferenceValue(asBool(*stored));
    if (auto text = asText(*stored)) return PreferenceValue(std::move(*text));
    return std::nullopt;
}

void PreferencesStore::setValue(const std::optional<PreferenceValue>& value, std::string_view name,
                                std::string_view ownerId, const PreferenceDefinition* definition) {
    if (isPassword(definition)) {
        const std::string* text = value ? std::get_if<std::string>(&*value) : nullptr;
        // Reads give the new value at once; the keyring answers when it can.
        m_secrets->saveSecret(text ? std::optional<std::string>(*text) : std::nullopt, std::string(name),
                              std::string(ownerId), [](Result<void, SecretError> saved) {
                                  if (!saved.ok()) logWarning("app.nimbril.mac.system", saved.error().description());
                              });
        return;
    }
    const std::string entry = key(ownerId, name);
    if (!value) {
        m_defaults->remove(entry);
        return;
    }
    std::visit([&](const auto& v) { m_defaults->set(entry, v); }, *value);
}

std::vector<std::string> PreferencesStore::missingRequired(std::string_view ownerId,
                                                           const std::vector<PreferenceDefinition>& definitions) const {
    std::vector<std::string> titles;
    for (const PreferenceDefinition& definition : definitions) {
        if (!definition.isRequired() || definition.defaultValue) continue;
        const bool present = isPassword(&definition) ? m_secrets->exists(definition.name, ownerId)
                                                     : value(definition.name, ownerId, &definition).has_value();
        if (!present) titles.push_back(definition.title);
    }
    return titles;
}

std::map<std::string, PreferenceValue> PreferencesStore::resolvedValues(
    std::string_view ownerId, const std::vector<PreferenceDefinition>& definitions) const {
    std::map<std::string, PreferenceValue> values;
    for (const PreferenceDefinition& definition : definitions) {
        auto resolved = value(definition.name, ownerId, &definition);
        if (!resolved) resolved = definition.defaultValue;
        if (resolved) values.insert_or_assign(definition.name, std::move(*resolved));
    }
    return values;
}

}  // namespace nimbril
