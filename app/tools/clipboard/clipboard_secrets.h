#pragma once

#include <string_view>

// Whether a copied text looks like a secret: a private key, a token in one of the formats
// vendors document, a credential assigned or sent, or a random-looking token. Pure functions of
// the text; any thread.
namespace nimbril::ClipboardSecrets {

bool looksSecret(std::string_view text);
// Twelve to 512 characters without white space, of no detected kind but Base64, that are neither
// a path, an address nor a plain number, and mix enough character classes with enough entropy.
bool looksLikeRandomToken(std::string_view text);
// Shannon entropy in bits per character; 0 for an empty text.
double entropy(std::string_view text);

}  // namespace nimbril::ClipboardSecrets
