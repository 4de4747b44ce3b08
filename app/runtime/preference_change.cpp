#include "app/runtime/preference_change.h"

#include "app/model/unicode_text.h"
#include "app/runtime/runtime_replies.h"

#include <algorithm>

namespace nimbril {

using namespace RuntimeMessages;

Result<PreferenceChange, PreferenceProblem> preferenceChange(
    const JSONValue& params,
    const std::function<const std::vector<PreferenceDefinition>*(const std::string& extensionID)>& definitions) {
    const JSONValue* extensionId = params.object() ? params.find("extensionId") : nullptr;
    const JSONValue* nameValue = params.object() ? params.find("name") : nullptr;
    if (!extensionId || !extensionId->string() || !nameValue || !nameValue->string())
        return PreferenceProblem{std::string(kInvalidParamsMessage)};
    const std::string& name = *nameValue->string();
    const std::vector<PreferenceDefinition>* declared = definitions(*extensionId->string());
    const PreferenceDefinition* definition = nullptr;
    if (declared) {
        auto found = std::find_if(declared->begin(), declared->end(),
                                  [&](const PreferenceDefinition& d) { return d.name == name; });
        if (found != declared->end()) definition = &*found;
    }
    if (!definition) return PreferenceProblem{noOptionMessage(name)};
    if (definition->type == PreferenceDefinition::Kind::password)
        return PreferenceProblem{std::string(kPasswordOnlyTypedMessage)};

    PreferenceChange change{*extensionId->string(), name, std::nullopt};
    const JSONValue* value = params.find("value");
    if (!value || value->isNull()) return change;
    using Kind = PreferenceDefinition::Kind;
    if (value->boolValue() && definition->type == Kind::checkbox) {
        change.value = *value->boolValue();
        return change;
    }
    if (value->number() && definition->type == Kind::number) {
        change.value = *value->number();
        return change;
    }
    if (value->string() && definition->type == Kind::textfield) {
        // Text too long for an option clears it rather than cutting it.
        if (characterCount(*value->string()) <= kMaxTextOptionCharacters) change.value = *value->string();
        return change;
    }
    if (value->string() && definition->type == Kind::dropdown && definition->data) {
        const auto& choices = *definition->data;
        if (std::any_of(choices.begin(), choices.end(),
                        [&](const PreferenceDefinition::Choice& choice) { return choice.value == *value->string(); })) {
            change.value = *value->string();
            return change;
        }
    }
    return PreferenceProblem{notAValueMessage(name)};
}

}  // namespace nimbril
