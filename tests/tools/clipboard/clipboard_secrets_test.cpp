#include "app/tools/clipboard/clipboard_secrets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <pthread.h>
#include <string>
#include <thread>
#include <vector>
#include <atomic>

#include "app/tools/clipboard/clipboard_inspection.h"

namespace nimbril {
namespace clipboard_secrets_test {

// Token-shaped test texts are built from a prefix and filler, so no real-looking key sits in
// the source.
std::string filled(const std::string& prefix, std::size_t count, const std::string& alphabet = "aB3dE5gH7jK9mN2p") {
    std::string text = prefix;
    for (std::size_t i = 0; i < count; ++i) text.push_back(alphabet[i % alphabet.size()]);
    return text;
}

struct SecretCase {
    std::string name;
    std::string text;
    bool secret;
};

class ClipboardSecretsTable : public ::testing::TestWithParam<SecretCase> {};

TEST_P(ClipboardSecretsTable, LooksSecretOrNot) {
    EXPECT_EQ(ClipboardSecrets::looksSecret(GetParam().text), GetParam().secret) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, ClipboardSecretsTable,
    ::testing::Values(
        SecretCase{"Blank", "   ", false}, SecretCase{"Prose", "the quick brown fox jumps", false},
        SecretCase{"StripeLive", "key " + filled("sk_live_", 24), true},
        SecretCase{"StripeRestrictedTest", filled("rk_test_", 12), true},
        SecretCase{"StripeWebhook", filled("whsec_", 20), true},
        SecretCase{"GithubPersonal", "token " + filled("ghp_", 36), true},
        SecretCase{"GithubFineGrained", filled("github_pat_", 30), true},
        SecretCase{"Gitlab", filled("glpat-", 20), true}, SecretCase{"Slack", filled("xoxb-", 20), true},
        SecretCase{"AwsAccessKey", "id=" + filled("AKIA", 16, "ABCDEFGH12345678"), true},
        SecretCase{"AwsKeyOfSeventeen", filled("AKIA", 17, "AB"), false},
        SecretCase{"GoogleApiKey", filled("AIza", 35), true}, SecretCase{"OpenAiStyle", filled("sk-", 40), true},
        SecretCase{"Npm", filled("npm_", 36), true}, SecretCase{"Pypi", filled("pypi-", 60), true},
        SecretCase{"Sendgrid", filled("SG.", 22) + "." + filled("", 43), true},
        SecretCase{"Shopify", filled("shpat_", 32, "0123456789abcdef"), true},
        SecretCase{"DigitalOcean", filled("dop_v1_", 64, "0123456789abcdef"), true},
        SecretCase{"HuggingFace", filled("hf_", 34), true},
        SecretCase{"PemPrivateKey", "-----BEGIN RSA PRIVATE KEY-----\nMIIE\n-----END RSA PRIVATE KEY-----", true},
        SecretCase{"PemCertificateIsNot", "-----BEGIN CERTIFICATE-----\nMIIE words here\n-----END CERTIFICATE-----",
                   false},
        SecretCase{"EnvToken", "API_TOKEN=abcd1234", true},
        SecretCase{"EnvTokenInsideAName", "export GITHUB_TOKEN=abcd1234", true},
        SecretCase{"EnvNameOfAnyCase", "Db_Passwd = 'abcd'", true},
        SecretCase{"EnvNameWithoutASecretWord", "API_USER = abcd1234", false},
        SecretCase{"EnvSecretWordInsideAnotherWord", "éTOKEN = abcd1234", false},
        SecretCase{"JsonPasswordCompact", R"({"password":"hunter22"})", true},
        SecretCase{"JsonNameEndingInToken", R"({"Refresh_Token" : "abcd"})", true},
        SecretCase{"JsonNameNotEndingInASecretWord", R"({"token_type": "bearer-ish"})", false},
        SecretCase{"SendgridFirstPartTooShort", "key " + filled("SG.", 15) + "." + filled("", 43), false},
        SecretCase{"EnvPasswordQuoted", "db_password: \"hunter22\"", true},
        SecretCase{"EnvValueTooShort", "API_TOKEN = abc", false},
        SecretCase{"JsonPassword", R"({"user": "ada", "password": "correct horse"})", true},
        SecretCase{"JsonPasswordTooShort", R"({"password": "abc"})", false},
        SecretCase{"AddressWithCredentials", "postgres://ada:s3cret@db.example.com/app", true},
        SecretCase{"AddressWithUserOnly", "https://ada@example.com/repo", false},
        SecretCase{"AddressWithComposedScheme", "see git+ssh://ada:s3cret@host.example/repo", true},
        SecretCase{"AddressWithColonsInThePassword", "redis://ada:a:b:c@cache", true},
        SecretCase{"AddressWithoutScheme", "://ada:s3cret@host.example", false},
        SecretCase{"AddressWithDigitScheme", "1://ada:s3cret@host.example", false},
        SecretCase{"AddressWithEmptyPassword", "https://ada:@example.com", false},
        SecretCase{"AddressWithAtAfterThePath", "https://ada:pw/path@example.com", false},
        SecretCase{"AddressWithSpaceInThePassword", "https://ada:p w@example.com", false},
        SecretCase{"AuthorizationLine", "Authorization: Basic YWRhOmxvdmVsYWNl", true},
        SecretCase{"BearerSixteen", "bearer abcdefghijklmnop", true},
        SecretCase{"BearerFifteen", "Bearer abcdefghijklmno", false},
        SecretCase{"RandomThreeClasses", "aB3xY9kLmN2pQ7", true},
        SecretCase{"RandomLowerAndDigits24", "k3j9x2m7q8w1z5v4b6n0p2r8", true},
        SecretCase{"LowerAndDigitsTooShort", "k3j9x2m7q8w1z5v4b6n0", false},
        SecretCase{"LowerAndDigitsLowEntropy", "xy12xy12xy12xy12xy12xy12", false},
        SecretCase{"LettersOnly", "abcdefghijKLMNOPqrst", false},
        SecretCase{"CommitHash", "3f2a9c1e8b7d6a5f4e3d2c1b0a9f8e7d6c5b4a39", false},
        SecretCase{"Path", "/usr/local/bin/Tool42", false}, SecretCase{"HomePath", "~/Projects/App2024x", false},
        SecretCase{"EmailLike", "Ada.Lovelace42@example.com", false},
        SecretCase{"DottedWords", "com.Example.MyApplication", false},
        SecretCase{"DottedWithDigitsIsToken", "v1.Xk9LmQ2zP7rT", true},
        SecretCase{"Uuid", "123e4567-e89b-12d3-a456-426614174000", false},
        SecretCase{"TooLongForAToken", filled("", 513), false}),
    [](const auto& info) { return info.param.name; });

TEST(ClipboardSecrets, SearchesOnlyTheFirstTwentyThousandCharacters) {
    const std::string late = std::string(20'000, 'a') + " " + filled("ghp_", 36);
    const std::string early = std::string(19'900, 'a') + " " + filled("ghp_", 36);
    EXPECT_FALSE(ClipboardSecrets::looksSecret(late));
    EXPECT_TRUE(ClipboardSecrets::looksSecret(early));
}

// Runs `work` on a thread with a small stack: a matcher that recurses once per character of a
// long copy runs out of it and the test crashes.
template <typename Work>
void onASmallStack(Work work) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 1024 * 1024), 0);
    pthread_t thread;
    auto run = [](void* argument) -> void* {
        (*static_cast<Work*>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, run, &work), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

TEST(ClipboardSecrets, LongSingleTokenCopiesAreClassifiedWithoutDeepRecursion) {
    const std::string token = filled("", 20'000);
    const struct {
        const char* name;
        std::string text;
        std::optional<ClipboardKind> kind;
        bool isPrivate;
    } cases[] = {
        {"a JSON token", R"({"token":")" + token + R"("})", ClipboardKind::Json, true},
        {"a JSON token of letters", R"({"token":")" + std::string(20'000, 'x') + R"("})", ClipboardKind::Json, true},
        {"a name that repeats a secret word",
         [] {
             std::string name;
             for (int i = 0; i < 3'000; ++i) name += "token";
             return name + "=abcd1234";
         }(),
         std::nullopt, true},
        {"a name that repeats a secret word and assigns nothing",
         [] {
             std::string name;
             for (int i = 0; i < 4'000; ++i) name += "Token";
             return name;
         }(),
         std::nullopt, false},
        {"a JSON value under another name", R"({"note":")" + token + R"("})", ClipboardKind::Json, false},
        {"an environment line", "API_TOKEN=" + token, std::nullopt, true},
        {"a spaced assignment", "password : " + token, std::nullopt, true},
        {"a bearer header", "Authorization: Bearer " + token, std::nullopt, true},
        {"an address with a long password", "https://ada:" + token.substr(0, 19'000) + "@example.com",
         ClipboardKind::Url, true},
        {"a key", "sk_live_" + token, ClipboardKind::Base64, true},
        {"a long word", std::string(20'000, 'q'), std::nullopt, false},
    };
    for (const auto& c : cases) {
        ClipboardInspection inspection;
        onASmallStack([&] { inspection = ClipboardInspection::inspect(c.text, 0, "UTC", "en_US"); });
        EXPECT_EQ(inspection.detectedKind, c.kind) << c.name;
        EXPECT_EQ(inspection.looksPrivate, c.isPrivate) << c.name;
    }
}

// The compiled patterns are shared: threads that search at once each get the right answer.
TEST(ClipboardSecrets, ThreadsSearchAtOnce) {
    const std::string secret = "export API_TOKEN=" + filled("", 64);
    const std::string plain = "export API_USER = " + filled("", 64);
    std::vector<std::thread> threads;
    std::atomic<int> wrong = 0;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i)
                if (!ClipboardSecrets::looksSecret(secret) || ClipboardSecrets::looksSecret(plain)) ++wrong;
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(wrong, 0);
}

TEST(ClipboardSecrets, EntropyCountsEachCharacterOnce) {
    EXPECT_EQ(ClipboardSecrets::entropy(""), 0);
    EXPECT_EQ(ClipboardSecrets::entropy("aaaa"), 0);
    EXPECT_DOUBLE_EQ(ClipboardSecrets::entropy("abab"), 1.0);
    EXPECT_DOUBLE_EQ(ClipboardSecrets::entropy("abcd"), 2.0);
    EXPECT_DOUBLE_EQ(ClipboardSecrets::entropy("ééaa"), 1.0);
}

}  // namespace clipboard_secrets_test
}  // namespace nimbril
