#pragma once

#include <string>

#include "app/runtime/extension_sign_in.h"

namespace nimbril {

// The words of an extension's sign-in rows and sections.
namespace SignInTexts {

// "Accounts" for fewer than two sign-ins, else "<title> Accounts".
std::string sectionHeader(const ExtensionSignIn& signIn, std::size_t signInCount);
// "Can’t sign in: <problem>".
std::string problemLine(const std::string& problem);
// The connection's label, else "<title> account".
std::string connectionName(const ExtensionSignIn& signIn, const OAuthConnectionSummary& connection);
// "Connect Another…" once one exists, else "Connect <title>…".
std::string connectButton(const ExtensionSignIn& signIn);
// Shown while nothing is connected.
std::string explanation(const ExtensionSignIn& signIn);

}  // namespace SignInTexts
}  // namespace nimbril
