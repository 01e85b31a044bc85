/*
 * Pins down the request format byte by byte: the text that is signed, the MD5 signature, the form
 * body and the header order. The same FormFields list feeds both SignatureInput, which joins the
 * values raw, and EncodeFormBody, which percent-encodes them; BuildSignedPost combines the two
 * with the keys, a timestamp and a nonce. Field order matters, because both outputs follow the
 * list.
 */
#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <set>

#include "base/md5.h"
#include "net/form_fields.h"
#include "net/request_signing.h"

namespace {
using net::FormFields;

net::SigningKeys Keys(const char* prefix, const char* suffix) {
    return {net::Secret("6f1c2a9e-3b7d-4e58-9a0c-d2f4b6e8a1c3"), net::Secret(prefix), net::Secret(suffix)};
}

const FormFields kAdStatus = {
    {"appid", "2"}, {"userid", "7"}, {"adstype", "1"}, {"timestamp", "1700000000000"}};

// Expected digests were computed outside this code with `md5sum`.
TEST(Signing, SignatureIsMd5OfPrefixRawInputSuffix) {
    // The well-known digest of empty input checks the hash itself first, so a later mismatch
    // points at the signing.
    EXPECT_EQ(base::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(net::SignatureInput(kAdStatus), "appid=2&userid=7&adstype=1&timestamp=1700000000000");
    EXPECT_EQ(net::SignatureOf(Keys("pzm#k1", "z9"), net::SignatureInput(kAdStatus)),
              "7697ba08fcd4dbbadce857c3affe9672");
}

TEST(Signing, NoFieldsSignsPrefixAndSuffixAlone) {
    EXPECT_EQ(net::SignatureInput({}), "");
    EXPECT_EQ(net::EncodeFormBody({}), "");
    // With an empty input the digest covers the prefix and suffix alone.
    EXPECT_EQ(net::SignatureOf(Keys("pzm#k1", "z9"), ""), "287861d02929581a8efe84ef33eea595");
}

TEST(Signing, SpecialCharactersAreRawInTheInputAndEncodedInTheBody) {
    const FormFields fields = {{"appid", "2"}, {"note", "a&b=c d 玩家"}};
    // The '&' and '=' inside the value stay as they are here, while the body turns them into %26
    // and %3D, the spaces into '+', and each Chinese character into its three UTF-8 bytes.
    EXPECT_EQ(net::SignatureInput(fields), "appid=2&note=a&b=c d 玩家");
    EXPECT_EQ(net::EncodeFormBody(fields), "appid=2&note=a%26b%3Dc+d+%E7%8E%A9%E5%AE%B6");
    EXPECT_EQ(net::SignatureOf(Keys("AbCdEf", "Zz"), net::SignatureInput(fields)),
              "137aa22f23339b4c158c211b4224975e");
}

TEST(Signing, SignedPostCarriesHeadersInOrder) {
    const auto keys = Keys("pzm#k1", "z9");
    // The timestamp argument ends in 123 but the field ends in 000. The expected signature is the
    // one from the first test, which shows that the header's timestamp and nonce are not part of
    // the signed text.
    const auto request = net::BuildSignedPost("http://127.0.0.1:1/api/v1/adstatus", kAdStatus, keys,
                                              1700000000123, "0b6f3c1e-8a2d-4f7b-9c5e-1d2a3b4c5d6e");
    // This has to stop the test on failure, because the loop below indexes the five expected pairs
    // by the number of headers.
    ASSERT_EQ(request.headers.size(), 5u);
    const std::pair<const char*, const char*> expected[] = {
        {"Content-Type", "application/x-www-form-urlencoded"},
        {"token", "6f1c2a9e-3b7d-4e58-9a0c-d2f4b6e8a1c3"},
        {"signature", "7697ba08fcd4dbbadce857c3affe9672"},
        {"timestamp", "1700000000123"},
        {"nonce", "0b6f3c1e-8a2d-4f7b-9c5e-1d2a3b4c5d6e"},
    };
    for (std::size_t i = 0; i < request.headers.size(); ++i) {
        EXPECT_EQ(request.headers[i].name, expected[i].first);
        EXPECT_EQ(request.headers[i].value, expected[i].second);
    }
    EXPECT_EQ(request.body, "appid=2&userid=7&adstype=1&timestamp=1700000000000");
    EXPECT_EQ(request.url, "http://127.0.0.1:1/api/v1/adstatus");
}

TEST(Signing, NoncesAreRandomVersion4Uuids) {
    // The fixed 4 is the UUID version, and the 8, 9, a or b that opens the fourth group is the
    // variant.
    const std::regex uuid("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        const std::string nonce = net::NewNonce();
        EXPECT_TRUE(std::regex_match(nonce, uuid)) << nonce;
        seen.insert(nonce);
    }
    EXPECT_EQ(seen.size(), 64u);
}

TEST(Signing, TimestampIsMillisecondsSinceTheEpoch) {
    // std::time drops the fraction of a second, so the true time can be up to 999 ms past this
    // value; the bounds below leave room for that and for a slow call.
    const std::int64_t before = static_cast<std::int64_t>(std::time(nullptr)) * 1000;
    const std::int64_t stamp = net::TimestampMs();
    EXPECT_GE(stamp, before - 1000);
    EXPECT_LE(stamp, before + 2000);
    // Thirteen digits hold for dates from 2001 to 2286; seconds would give ten and microseconds
    // sixteen.
    EXPECT_EQ(std::to_string(stamp).size(), 13u);
}

}  // namespace
