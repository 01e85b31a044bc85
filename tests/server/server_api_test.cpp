#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "net/http_transport.h"
#include "net/net_settings.h"
#include "net/request_signing.h"
#include "net/server_answer.h"
#include "tests/net/support/test_server.h"
#include "tests/net/support/transport_wait.h"

namespace {
using net::FormFields;
using net::testing::TestServer;

// The time, a millisecond later than the last call's at least: two requests
// with the same fields and time would be one request sent twice.
std::string Now() {
    static std::int64_t last = 0;
    last = std::max(last + 1, net::TimestampMs());
    return std::to_string(last);
}

FormFields AppUser(const std::string& device) {
    return {{"appid", "2"}, {"deviceid", device}, {"timestamp", Now()}};
}

FormFields AdStatus(const std::string& user, const std::string& kind) {
    return {{"appid", "2"}, {"userid", user}, {"adstype", kind}, {"timestamp", Now()}};
}

// Talks to one real server over the real transport, signed with the shared development keys.
class ServerApi : public ::testing::Test {
protected:
    explicit ServerApi(std::vector<std::string> args = {"--reward-interval", "30", "--interstitial-interval",
                                                        "60"})
        : server_(std::move(args)) {}

    void SetUp() override { ASSERT_TRUE(server_.Running()) << server_.Error(); }

    net::HttpRequest Signed(const std::string& endpoint, const FormFields& fields) const {
        return net::BuildSignedPost(server_.Url(endpoint), fields, keys_);
    }

    net::HttpResult Send(net::HttpRequest request) {
        auto result = net::testing::SendAndWait(transport_, std::move(request));
        EXPECT_TRUE(result) << "no answer in time";
        return result.value_or(net::HttpResult{});
    }

    // The flat answer of a request that must succeed.
    net::FlatTable Call(const std::string& endpoint, const FormFields& fields) {
        const auto result = Send(Signed(endpoint, fields));
        EXPECT_EQ(result.status, 200) << endpoint << ": " << result.body;
        return net::TableFromResult(result).value_or(net::FlatTable{});
    }

    std::string Register(const std::string& device) {
        return Call("appuser", AppUser(device))["response.userid"];
    }

    std::string ShowAds(const std::string& user, const std::string& kind) {
        return Call("adstatus", AdStatus(user, kind))["response.showads"];
    }

    TestServer server_;
    net::SigningKeys keys_ = net::DefaultNetSettings().keys;
    net::HttpTransport transport_;
};

TEST_F(ServerApi, ADeviceRegistersOnceAndKeepsItsUserAcrossRestarts) {
    const auto first = Call("appuser", AppUser("device-A"));
    EXPECT_EQ(first.size(), 4u);
    EXPECT_FALSE(first.at("response.nickname").empty());
    EXPECT_EQ(first.at("response.rewardlimit"), "30");
    EXPECT_EQ(first.at("response.interstitialadslimit"), "60");
    EXPECT_EQ(Call("appuser", AppUser("device-A")), first);

    const std::string other = Register("device-B");
    EXPECT_NE(other, first.at("response.userid"));

    EXPECT_EQ(server_.Stop(), 0) << "SIGTERM should end the server cleanly";
    ASSERT_TRUE(server_.Restart()) << server_.Error();
    EXPECT_EQ(Call("appuser", AppUser("device-A")), first);
    EXPECT_EQ(Register("device-B"), other);
}

TEST_F(ServerApi, AdsArePacedPerUserAndPerKind) {
    const std::string user = Register("pacing-1");
    EXPECT_EQ(ShowAds(user, "1"), "1");
    EXPECT_EQ(ShowAds(user, "1"), "0") << "a second rewarded ad inside 30 s";
    EXPECT_EQ(ShowAds(user, "2"), "1") << "interstitials have their own interval";
    EXPECT_EQ(ShowAds(user, "2"), "0");
    EXPECT_EQ(ShowAds(Register("pacing-2"), "1"), "1") << "another user has their own interval";

    ASSERT_TRUE(server_.Restart()) << server_.Error();
    EXPECT_EQ(ShowAds(user, "1"), "0") << "the last grant survives a restart";
}

TEST_F(ServerApi, AWatchedAdIsRecorded) {
    const std::string user = Register("viewer");
    const FormFields view = {
        {"appid", "2"}, {"userid", user}, {"adstype", "1"}, {"endshow", "1"}, {"timestamp", Now()}};
    const auto answer = Call("userbehavior", view);
    EXPECT_FALSE(answer.at("response.msg").empty());

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(server_.Database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* query = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT user_id, ad_type, end_show FROM ad_views", -1, &query, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(query), SQLITE_ROW);
    EXPECT_EQ(std::to_string(sqlite3_column_int64(query, 0)), user);
    EXPECT_EQ(sqlite3_column_int(query, 1), 1);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(query, 2)), "1");
    EXPECT_EQ(sqlite3_step(query), SQLITE_DONE);
    sqlite3_finalize(query);
    sqlite3_close(db);
}

class ServerApiNoWait : public ServerApi {
protected:
    ServerApiNoWait() : ServerApi({"--reward-interval", "0", "--interstitial-interval", "0"}) {}
};

TEST_F(ServerApiNoWait, AZeroIntervalAlwaysAllows) {
    const std::string user = Register("eager");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShowAds(user, "1"), "1");
    EXPECT_EQ(Call("appuser", AppUser("eager"))["response.rewardlimit"], "0");
}

class ServerApiNoAds : public ServerApi {
protected:
    ServerApiNoAds() : ServerApi({"--deny-ads"}) {}
};

TEST_F(ServerApiNoAds, DenyAdsRefusesEveryAd) {
    const std::string user = Register("unlucky");
    EXPECT_EQ(ShowAds(user, "1"), "0");
    EXPECT_EQ(ShowAds(user, "2"), "0");
}

struct RefusalCase {
    const char* what;
    std::function<void(net::HttpRequest&, const net::SigningKeys&)> spoil;
    long status;
    const char* code;
};

void SetHeader(net::HttpRequest& request, const std::string& name, const std::string& value) {
    for (auto& header : request.headers)
        if (header.name == name) header.value = value;
}

void DropHeader(net::HttpRequest& request, const std::string& name) {
    std::erase_if(request.headers, [&](const net::HttpHeader& header) { return header.name == name; });
}

std::string MinutesFromNow(int minutes) {
    return std::to_string(net::TimestampMs() + minutes * 60'000LL);
}

TEST_F(ServerApi, RequestsThatFailAChecksAreRefusedWithAClearStatus) {
    const std::string user = Register("checked");
    const std::string longText(20000, 'x');
    const RefusalCase cases[] = {
        {"wrong token", [](auto& r, auto&) { SetHeader(r, "token", "00000000-0000-0000-0000-000000000000"); },
         401, "bad_token"},
        {"no token", [](auto& r, auto&) { DropHeader(r, "token"); }, 400, "missing_header"},
        {"forged signature",
         [](auto& r, auto& keys) {
             net::SigningKeys forged{keys.token, net::Secret("guess!"), keys.suffix};
             SetHeader(r, "signature", net::SignatureOf(forged, r.body));
         },
         403, "bad_signature"},
        {"fields changed after signing",
         [](auto& r, auto&) { r.body.replace(r.body.find("adstype=1"), 9, "adstype=2"); }, 403,
         "bad_signature"},
        {"upper-case signature",
         [](auto& r, auto&) {
             for (auto& h : r.headers)
                 if (h.name == "signature")
                     std::transform(h.value.begin(), h.value.end(), h.value.begin(), ::toupper);
         },
         403, "bad_signature"},
        {"stale timestamp", [](auto& r, auto&) { SetHeader(r, "timestamp", MinutesFromNow(-6)); }, 403,
         "stale_timestamp"},
        {"future timestamp", [](auto& r, auto&) { SetHeader(r, "timestamp", MinutesFromNow(6)); }, 403,
         "stale_timestamp"},
        {"timestamp not a number", [](auto& r, auto&) { SetHeader(r, "timestamp", "soon"); }, 403,
         "stale_timestamp"},
        {"no nonce", [](auto& r, auto&) { DropHeader(r, "nonce"); }, 400, "missing_header"},
        {"nonce not a uuid", [](auto& r, auto&) { SetHeader(r, "nonce", "12345"); }, 400, "bad_nonce"},
        {"repeated header",
         [](auto& r, auto&) {
             r.headers.push_back({"token", r.headers[1].value});
         },
         400, "missing_header"},
        {"not a form", [](auto& r, auto&) { SetHeader(r, "Content-Type", "application/json"); }, 400,
         "bad_content_type"},
        {"body over 16 KB", [&](auto& r, auto&) { r.body += "&pad=" + longText; }, 413, "http_413"},
    };
    for (const auto& test : cases) {
        auto request = Signed("adstatus", AdStatus(user, "1"));
        test.spoil(request, keys_);
        const auto result = Send(std::move(request));
        EXPECT_EQ(result.status, test.status) << test.what << ": " << result.body;
        const auto table = net::FlattenJsonObject(result.body);
        ASSERT_TRUE(table) << test.what;
        EXPECT_EQ(table->count("error.code") ? table->at("error.code") : "", test.code) << test.what;
        EXPECT_FALSE(table->contains("response.showads")) << test.what;
    }
    EXPECT_EQ(ShowAds(user, "1"), "1") << "no refused request may count as a granted ad";
}

TEST_F(ServerApi, FieldsThatMakeNoSenseAreRefused) {
    const std::string user = Register("fields");
    FormFields many;
    for (int i = 0; i < 17; ++i) many.push_back({"f" + std::to_string(i), "v"});
    const std::pair<FormFields, long> cases[] = {
        {many, 400},
        {AdStatus("999999", "1"), 404},
        {AdStatus("-4", "1"), 400},
        {AdStatus(user, "3"), 400},
        {{{"appid", "3"}, {"userid", user}, {"adstype", "1"}, {"timestamp", Now()}}, 400},
        {{{"appid", "2"}, {"userid", user}, {"adstype", "1"}, {"timestamp", MinutesFromNow(-10)}}, 403},
    };
    for (const auto& [fields, status] : cases) {
        const auto result = Send(Signed("adstatus", fields));
        EXPECT_EQ(result.status, status) << net::SignatureInput(fields) << ": " << result.body;
    }
    EXPECT_EQ(Send(Signed("appuser", AppUser(std::string(200, 'd')))).status, 400);
    EXPECT_EQ(Send(Signed("appuser", AppUser("two words"))).status, 400);
    EXPECT_EQ(Send(Signed("nosuchendpoint", AppUser("x"))).status, 404);
}

TEST_F(ServerApi, AReplayedNonceIsRefusedEvenAfterARestart) {
    const std::string user = Register("replayer");
    const auto request = Signed("adstatus", AdStatus(user, "2"));
    EXPECT_EQ(Send(request).status, 200);
    const auto replay = Send(request);
    EXPECT_EQ(replay.status, 403);
    EXPECT_NE(replay.body.find("replayed_nonce"), std::string::npos) << replay.body;

    ASSERT_TRUE(server_.Restart()) << server_.Error();
    auto again = request;
    again.url = server_.Url("adstatus");
    EXPECT_EQ(Send(again).status, 403);
}

TEST_F(ServerApi, TheLogNeverShowsTheTokenOrSignatures) {
    const std::string user = Register("quiet");
    auto forged = Signed("adstatus", AdStatus(user, "1"));
    SetHeader(forged, "signature", "0123456789abcdef0123456789abcdef");
    const auto good = Signed("adstatus", AdStatus(user, "1"));
    Send(forged);
    Send(good);
    Send(good);  // replayed
    server_.Stop();
    const std::string log = server_.Log();
    EXPECT_NE(log.find("refused"), std::string::npos) << "the refusals should be logged";
    for (const std::string& secret :
         {keys_.token.Reveal(), keys_.prefix.Reveal(), forged.headers[2].value, good.headers[2].value})
        EXPECT_EQ(log.find(secret), std::string::npos) << "log shows a secret:\n" << log;
}

}  // namespace
