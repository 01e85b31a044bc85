/*
 * Checks the server's API from outside: signed requests go over real HTTP, and the tests judge the
 * status, the flattened JSON answer, the stored rows and the log. The parameterized tests run once
 * per store, each with a server and database of its own, so they may count rows and reuse device
 * names. Most register a device first, since the ad calls need the user id that comes back.
 * Restarts within a test show which state lives in the store and not in the process. The migration
 * test stands apart and builds its SQLite file by hand.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <functional>

#include "tests/server/server_fixture.h"

namespace servertest {
namespace {

// Runs with the fixture's default intervals, 30 s for rewarded ads and 60 s for interstitials,
// which the expected limits below repeat.
class ServerApi : public ServerTest {};

TEST_P(ServerApi, ADeviceRegistersOnceAndKeepsItsUserAcrossRestarts) {
    const auto first = Call("appuser", AppUser("device-A"));
    EXPECT_EQ(first.size(), 4u);
    EXPECT_FALSE(first.at("response.nickname").empty());
    EXPECT_EQ(first.at("response.rewardlimit"), "30");
    EXPECT_EQ(first.at("response.interstitialadslimit"), "60");
    // The whole answer is compared, so a repeated registration must return the same nickname and
    // limits as well as the same id.
    EXPECT_EQ(Call("appuser", AppUser("device-A")), first);

    const std::string other = Register("device-B");
    EXPECT_NE(other, first.at("response.userid"));

    EXPECT_EQ(server_->Stop(), 0) << "SIGTERM should end the server cleanly";
    ASSERT_TRUE(server_->Restart()) << server_->Error();
    EXPECT_EQ(Call("appuser", AppUser("device-A")), first);
    EXPECT_EQ(Register("device-B"), other);
}

// Relies on the calls for one user and kind falling inside the interval: 30 s for kind 1, 60 s for
// kind 2. The check after the restart counts from the first grant, so the restart has to fit into
// those 30 s as well.
TEST_P(ServerApi, AdsArePacedPerUserAndPerKind) {
    const std::string user = Register("pacing-1");
    EXPECT_EQ(ShowAds(user, "1"), "1");
    EXPECT_EQ(ShowAds(user, "1"), "0") << "a second rewarded ad inside 30 s";
    EXPECT_EQ(ShowAds(user, "2"), "1") << "interstitials have their own interval";
    EXPECT_EQ(ShowAds(user, "2"), "0");
    EXPECT_EQ(ShowAds(Register("pacing-2"), "1"), "1") << "another user has their own interval";

    ASSERT_TRUE(server_->Restart()) << server_->Error();
    EXPECT_EQ(ShowAds(user, "1"), "0") << "the last grant survives a restart";
}

TEST_P(ServerApi, AWatchedAdIsRecorded) {
    const std::string user = Register("viewer");
    const auto answer = Call("userbehavior", View(user));
    EXPECT_FALSE(answer.at("response.msg").empty());

    // The table must hold exactly this one row. QueryRows gives each column as text, so the
    // numbers are compared as strings on both stores.
    EXPECT_EQ(Rows("SELECT user_id, ad_type, end_show FROM ad_views"),
              (std::vector<std::vector<std::string>>{{user, "1", "1"}}));
}

// These arguments replace the fixture's defaults instead of being added to them.
class ServerApiNoWait : public ServerTest {
protected:
    ServerApiNoWait() : ServerTest({"--reward-interval", "0", "--interstitial-interval", "0"}) {}
};

TEST_P(ServerApiNoWait, AZeroIntervalAlwaysAllows) {
    const std::string user = Register("eager");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(ShowAds(user, "1"), "1");
    // The limit reported at registration follows the configured interval, so it reads 0 here where
    // ServerApi sees 30.
    EXPECT_EQ(Call("appuser", AppUser("eager"))["response.rewardlimit"], "0");
}

class ServerApiNoAds : public ServerTest {
protected:
    ServerApiNoAds() : ServerTest({"--deny-ads"}) {}
};

TEST_P(ServerApiNoAds, DenyAdsRefusesEveryAd) {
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

// Removes every header with this exact name; the comparison is case-sensitive.
void DropHeader(net::HttpRequest& request, const std::string& name) {
    std::erase_if(request.headers, [&](const net::HttpHeader& header) { return header.name == name; });
}

// Negative minutes give a time in the past: -6 is 360,000 ms ago.
std::string MinutesFromNow(int minutes) {
    return std::to_string(net::TimestampMs() + minutes * 60'000LL);
}

// Each case spoils one thing and expects the code belonging to that check, so a request turned
// away for another reason fails the test.
TEST_P(ServerApi, RequestsThatFailAChecksAreRefusedWithAClearStatus) {
    const std::string user = Register("checked");
    // 20,000 characters exceed the 16 KB (16,384 byte) body limit on their own, whatever the rest
    // of the form adds.
    const std::string longText(20000, 'x');
    const RefusalCase cases[] = {
        {"wrong token", [](auto& r, auto&) { SetHeader(r, "token", "00000000-0000-0000-0000-000000000000"); },
         401, "bad_token"},
        {"no token", [](auto& r, auto&) { DropHeader(r, "token"); }, 400, "missing_header"},
        {"forged signature",
         [](auto& r, auto& keys) {
             // The token and suffix stay real and only the middle key is wrong, so the request
             // gets past the token check and fails on its signature.
             net::SigningKeys forged{keys.token, net::Secret("guess!"), keys.suffix};
             SetHeader(r, "signature", net::SignatureOf(forged, r.body));
         },
         403, "bad_signature"},
        {"fields changed after signing",
         [](auto& r, auto&) { r.body.replace(r.body.find("adstype=1"), 9, "adstype=2"); }, 403,
         "bad_signature"},
        {"upper-case signature",
         [](auto& r, auto&) {
             // The digits have the same hexadecimal value in either case, so this requires the
             // server to compare the signature as exact text.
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
             // The copy is taken by position, so it depends on the order in which BuildSignedPost
             // lays out its headers. Even a second token header with a plausible value is refused,
             // under the same code as a missing one.
             r.headers.push_back({"token", r.headers[1].value});
         },
         400, "missing_header"},
        {"not a form", [](auto& r, auto&) { SetHeader(r, "Content-Type", "application/json"); }, 400,
         "bad_content_type"},
        {"body over 16 KB", [&](auto& r, auto&) { r.body += "&pad=" + longText; }, 413, "http_413"},
    };
    for (const auto& test : cases) {
        // Built anew for each case, so one case's edits and timestamp do not carry over into the
        // next.
        auto request = Signed("adstatus", AdStatus(user, "1"));
        test.spoil(request, keys_);
        const auto result = Send(std::move(request));
        EXPECT_EQ(result.status, test.status) << test.what << ": " << result.body;
        const auto table = net::FlattenJsonObject(result.body);
        ASSERT_TRUE(table) << test.what;
        // A missing code is compared as an empty string, so the case fails with its name in the
        // message, where at() alone would throw and end the test.
        EXPECT_EQ(table->count("error.code") ? table->at("error.code") : "", test.code) << test.what;
        EXPECT_FALSE(table->contains("response.showads")) << test.what;
    }
    // The cases used this same user, mostly with kind 1. Had one of them been recorded as a grant,
    // the 30 s interval would make this answer "0".
    EXPECT_EQ(ShowAds(user, "1"), "1") << "no refused request may count as a granted ad";
}

TEST_P(ServerApi, FieldsThatMakeNoSenseAreRefused) {
    const std::string user = Register("fields");
    FormFields many;
    for (int i = 0; i < 17; ++i) many.push_back({"f" + std::to_string(i), "v"});
    // These forms are signed after their values are chosen, so the signature matches and the
    // fields themselves decide. A well-formed but unregistered user id gives 404, a negative one
    // 400, and a form timestamp ten minutes old gives 403.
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

TEST_P(ServerApi, AReplayedNonceIsRefusedEvenAfterARestart) {
    const std::string user = Register("replayer");
    // Send takes its request by value, so this one can go out twice with the same nonce, body and
    // signature.
    const auto request = Signed("adstatus", AdStatus(user, "2"));
    EXPECT_EQ(Send(request).status, 200);
    const auto replay = Send(request);
    EXPECT_EQ(replay.status, 403);
    EXPECT_NE(replay.body.find("replayed_nonce"), std::string::npos) << replay.body;

    ASSERT_TRUE(server_->Restart()) << server_->Error();
    auto again = request;
    // A restarted server listens on a new port, so the address has to be renewed. Everything else
    // stays as first sent, and the refusal must come from a nonce kept in the store.
    again.url = server_->Url("adstatus");
    EXPECT_EQ(Send(again).status, 403);
}

// Covers three outcomes: a forged signature, an accepted request and a replay. The log is read
// after Stop, when the server has no more to write.
TEST_P(ServerApi, TheLogNeverShowsTheTokenOrSignatures) {
    const std::string user = Register("quiet");
    auto forged = Signed("adstatus", AdStatus(user, "1"));
    SetHeader(forged, "signature", "0123456789abcdef0123456789abcdef");
    const auto good = Signed("adstatus", AdStatus(user, "1"));
    Send(forged);
    Send(good);
    Send(good);  // replayed
    server_->Stop();
    const std::string log = server_->Log();
    EXPECT_NE(log.find("refused"), std::string::npos) << "the refusals should be logged";
    // The signatures are picked by position, so headers[2] has to remain the signature header in
    // what BuildSignedPost returns.
    for (const std::string& secret :
         {keys_.token.Reveal(), keys_.prefix.Reveal(), forged.headers[2].value, good.headers[2].value})
        EXPECT_EQ(log.find(secret), std::string::npos) << "log shows a secret:\n" << log;
}

// A file written before the server counted schema versions: its players and
// its replay memory come through the migrations whole.
TEST(ServerMigration, AFileFromBeforeVersionsKeepsItsPlayersAndNonces) {
    // Declared before the server, so it is destroyed after it: the database file is removed only
    // once the server has stopped.
    net::testing::TempFolder folder;
    const std::string file = (folder.Path() / "old.db").string();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // Chosen up front because the same value goes into the old table and, later, into a request.
    const std::string nonce = net::NewNonce();
    // The user gets the explicit id 41, which AUTOINCREMENT remembers as the highest used. The
    // nonce is stored with the current time, so that its age gives no reason to forget it.
    const std::string old = R"sql(
        CREATE TABLE users (id INTEGER PRIMARY KEY AUTOINCREMENT, device_id TEXT NOT NULL UNIQUE,
            nickname TEXT NOT NULL DEFAULT '', reward_limit INTEGER NOT NULL,
            interstitial_limit INTEGER NOT NULL, created_ms INTEGER NOT NULL);
        CREATE TABLE ad_grants (user_id INTEGER NOT NULL REFERENCES users(id), ad_type INTEGER NOT NULL,
            granted_ms INTEGER NOT NULL, PRIMARY KEY (user_id, ad_type));
        CREATE TABLE ad_views (id INTEGER PRIMARY KEY, user_id INTEGER NOT NULL REFERENCES users(id),
            ad_type INTEGER NOT NULL, end_show TEXT NOT NULL, viewed_ms INTEGER NOT NULL);
        CREATE TABLE nonces (nonce TEXT PRIMARY KEY, seen_ms INTEGER NOT NULL) WITHOUT ROWID;
        CREATE INDEX nonces_by_age ON nonces(seen_ms);
        INSERT INTO users VALUES (41, 'old-device', 'PZM100041', 30, 60, 1);)sql" +
                            std::string("INSERT INTO nonces VALUES ('") + nonce + "', " +
                            std::to_string(net::TimestampMs()) + ");";
    ASSERT_EQ(sqlite3_exec(db, old.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // Closed before the server starts, so that this connection cannot hold a lock on the file
    // during the migrations.
    sqlite3_close(db);

    net::testing::TestServer server({}, file);
    ASSERT_TRUE(server.Running()) << server.Error();
    net::HttpTransport transport;
    const auto keys = net::DefaultNetSettings().keys;
    const auto registered = net::testing::SendAndWait(
        transport, net::BuildSignedPost(server.Url("appuser"), AppUser("old-device"), keys));
    ASSERT_TRUE(registered);
    // Id 41 shows that the device was matched to its old row. If the answer cannot be read, the
    // empty table yields "" and the expectation fails without throwing.
    EXPECT_EQ(net::TableFromResult(*registered).value_or(net::FlatTable{})["response.userid"], "41");
    // Keys and timestamp are good and only the nonce is old, so the refusal has to come from the
    // migrated nonce table.
    const auto replayed = net::testing::SendAndWait(
        transport,
        net::BuildSignedPost(server.Url("appuser"), AppUser("old-device"), keys, net::TimestampMs(), nonce));
    ASSERT_TRUE(replayed);
    EXPECT_EQ(ErrorCode(*replayed), "replayed_nonce");
    const auto fresh = net::testing::SendAndWait(
        transport, net::BuildSignedPost(server.Url("appuser"), AppUser("new-device"), keys));
    ASSERT_TRUE(fresh);
    // 42 follows the highest id in the old file, so the id sequence came through the migration
    // along with the rows.
    EXPECT_EQ(net::TableFromResult(*fresh).value_or(net::FlatTable{})["response.userid"], "42");
}

// Each fixture class needs its own instantiation, or its TEST_P bodies run against no store. Where
// PostgreSQL cannot be had, SetUp skips that half and the SQLite half still runs.
INSTANTIATE_TEST_SUITE_P(Stores, ServerApi, ::testing::Values(Store::Sqlite, Store::Postgres), StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, ServerApiNoWait, ::testing::Values(Store::Sqlite, Store::Postgres),
                         StoreName);
INSTANTIATE_TEST_SUITE_P(Stores, ServerApiNoAds, ::testing::Values(Store::Sqlite, Store::Postgres),
                         StoreName);

}  // namespace
}  // namespace servertest
