#include "app/settings/support/sign_in_texts.h"

namespace nimbril::SignInTexts {

std::string sectionHeader(const ExtensionSignIn& signIn, std::size_t signInCount) {
    if (signInCount < 2) return "Accounts";
    return signIn.title + " Accounts";
}

std::string problemLine(const std::string& problem) { return "Can\u2019t sign in: " + problem; }

std::string connectionName(const ExtensionSignIn& signIn, const OAuthConnectionSummary& connection) {
    if (connection.label) return *connection.label;
    return signIn.title + " account";
}

std::string connectButton(const ExtensionSignIn& signIn) {
    if (!signIn.connections.empty()) return "Connect Another\u2026";
    return "Connect " + signIn.title + "\u2026";
}

// The sign-in stays in the desktop's keyring on Linux.
std::string explanation(const ExtensionSignIn& signIn) {
    return "Opens " + signIn.title + " in your browser to sign in. Nimbril keeps the sign-in in your keyring.";
}

}  // namespace nimbril::SignInTexts
