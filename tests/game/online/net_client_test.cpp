// The server client against loopback peers: what goes on the wire, what the
// callback gets, and that no failure leaves the client busy.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "base/md5.h"
#include "tests/game/online/online_fixture.h"
#include "tests/net/support/canned_peer.h"

namespace onlinetest {
namespace {

using net::testing::CannedPeer;

// The tests drive the one shared client through Send(), or call Client() directly where the moment
// between start and end matters.
class NetClientTest : public OnlineFixture {
protected:
    // Only the client: an ads manager would register at once.
    void LoadClientScene(const std::string& name = "Client") { LoadScene(name, {true, false, false}); }

    // Sends one request and waits for its end; the table if the callback ran.
    std::optional<net::FlatTable> Send(const std::string& api, NetClient::PostData fields) {
        std::optional<net::FlatTable> answer;
        NetClient::Shared()->Client(api, "POST", std::move(fields),
                                    [&answer](const net::FlatTable& table) { answer = table; });
        // Client() only starts the request: the answer arrives during the frames that
        // WaitUntilIdle() runs. That wait also has to come before the return, because the callback
        // writes into the local above.
        EXPECT_TRUE(NetClient::Shared()->IsBusy);
        EXPECT_TRUE(WaitUntilIdle());
        return answer;
    }
};

// The value of one header of a raw request, and where it stands.
struct HeaderAt {
    std::string value;
    // Stays npos for an absent header. As the largest size_t it fails any "stands before" check
    // made on that header.
    size_t position = std::string::npos;
};
// The line break in front keeps the name from matching the tail of a longer one. The 4 skips that
// break and the ": ", so for "token" the value starts 9 characters after the match.
HeaderAt Header(const std::string& raw, const std::string& name) {
    const size_t at = raw.find("\r\n" + name + ": ");
    if (at == std::string::npos) return {};
    const size_t start = at + name.size() + 4;
    return {raw.substr(start, raw.find("\r\n", start) - start), at};
}

// Follows one request both ways: the body goes out form-encoded, the signature is made over the
// same fields unencoded, and the JSON answer comes back as a flat table.
TEST_F(NetClientTest, SignsTheRawFieldsInOrderAndHandsBackTheFlatTable) {
    const std::string body = R"({"response":{"nickname":"小明","userid":7},"tags":["a"]})";
    auto peer = CannedPeer::Answering(CannedPeer::Response(200, body));
    UseApiBase(peer.Url("api/v1/"));
    LoadClientScene();

    // The device id holds "&", "=" and a space, three characters that form encoding changes, so
    // the encoded and the raw spelling cannot be confused.
    const auto table = Send("appuser", {{"appid", "2"}, {"deviceid", "a&b=c d"}, {"timestamp", "1700000000000"}});
    ASSERT_TRUE(table.has_value());
    // Nested keys are joined with a dot, array elements get their index in brackets, and the
    // number 7 arrives as the text "7".
    EXPECT_EQ(*table, (net::FlatTable{{"response.nickname", "小明"}, {"response.userid", "7"}, {"tags[0]", "a"}}));

    const std::string raw = peer.LastRequest();
    EXPECT_EQ(raw.rfind("POST /api/v1/appuser HTTP/1.1\r\n", 0), 0u) << raw;
    // On the wire "a&b=c d" becomes "a%26b%3Dc+d". The blank line in the search text pins the
    // match to the start of the body.
    EXPECT_NE(raw.find("\r\n\r\nappid=2&deviceid=a%26b%3Dc+d&timestamp=1700000000000"), std::string::npos) << raw;
    const HeaderAt type = Header(raw, "Content-Type"), token = Header(raw, "token"),
                   signature = Header(raw, "signature"), timestamp = Header(raw, "timestamp"),
                   nonce = Header(raw, "nonce");
    EXPECT_EQ(type.value, "application/x-www-form-urlencoded");
    const net::NetSettings dev = net::DefaultNetSettings();
    EXPECT_EQ(token.value, dev.keys.token.Reveal());
    // The hash covers the prefix, the fields in the order given with "a&b=c d" left as it is, and
    // the suffix. Signing the encoded body instead would give another value.
    EXPECT_EQ(signature.value, base::Md5Hex(dev.keys.prefix.Reveal() +
                                           "appid=2&deviceid=a&b=c d&timestamp=1700000000000" +
                                           dev.keys.suffix.Reveal()));
    // Thirteen digits are a present-day time in milliseconds. This is the header, not the form
    // field of the same name.
    EXPECT_TRUE(std::regex_match(timestamp.value, std::regex("[0-9]{13}"))) << timestamp.value;
    // The shape of a random (version 4) UUID in lower case: a 4 opens the third group and one of
    // 8, 9, a or b the fourth.
    EXPECT_TRUE(std::regex_match(nonce.value, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-"
                                                         "[0-9a-f]{12}")))
        << nonce.value;
    EXPECT_LT(token.position, signature.position);
    EXPECT_LT(signature.position, timestamp.position);
    EXPECT_LT(timestamp.position, nonce.position);

    EXPECT_TRUE(log_.Contains(peer.Url("api/v1/appuser")));
    EXPECT_TRUE(log_.Contains("HttpResonseData:" + body));
}

TEST_F(NetClientTest, ARequestWhileBusyIsDroppedWithoutATrace) {
    auto peer = CannedPeer::Answering(CannedPeer::Response(200, R"({"response":{"showads":1}})"));
    UseApiBase(peer.Url("api/v1/"));
    LoadClientScene();

    int first = 0, second = 0;
    NetClient::Shared()->Client("adstatus", "POST", {{"n", "1"}}, [&](const net::FlatTable&) { ++first; });
    // No frame has run since the first call, so that request is still under way and this one must
    // be dropped, not queued.
    NetClient::Shared()->Client("adstatus", "POST", {{"n", "2"}}, [&](const net::FlatTable&) { ++second; });
    ASSERT_TRUE(WaitUntilIdle());
    // Thirty frames past idle would give a queued second request the time to go out and be
    // counted.
    Frames(30);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(peer.Connections(), 1);
    EXPECT_NE(peer.LastRequest().find("\r\n\r\nn=1"), std::string::npos);

    // Once idle, the next request goes out again.
    EXPECT_TRUE(Send("adstatus", {{"n", "3"}}).has_value());
    EXPECT_EQ(peer.Connections(), 2);
}

// After each kind of failure the client must be idle with no callback run, and a request to a
// working peer must succeed straight away.
TEST_F(NetClientTest, AFailedAnswerRunsNoCallbackAndTheNextRequestGoesThrough) {
    // Shortened so that the peer that never answers costs about a second and a half instead of the
    // built-in time-out.
    net::TransportOptions quick;
    quick.connectTimeout = std::chrono::milliseconds(1000);
    quick.totalTimeout = std::chrono::milliseconds(1500);
    quick.lowSpeedTime = std::chrono::seconds(1);
    online::SetTransportOptions(quick);
    auto working = CannedPeer::Answering(CannedPeer::Response(200, R"({"response":{"msg":"ok"}})"));
    // Each row fails at a different stage: the status, the parsing, the shape of the JSON, and the
    // wait for an answer. The body sent with the 500 is a good ad status, so the status alone has
    // to rule it out.
    const struct {
        const char* name;
        std::optional<std::string> response;  // none: accepts and never answers
    } cases[] = {
        {"status 500 with a JSON body", CannedPeer::Response(500, R"({"response":{"showads":1}})")},
        {"a body that is not JSON", CannedPeer::Response(200, "<html>busy</html>", "text/html")},
        {"a JSON array", CannedPeer::Response(200, R"([{"response":1}])")},
        {"a peer that never answers", std::nullopt},
    };
    // Loaded once for all rows, so that one client goes through every failure and a busy flag left
    // behind would spoil the next round.
    LoadClientScene();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto peer = c.response ? CannedPeer::Answering(*c.response) : CannedPeer::Silent();
        UseApiBase(peer.Url("api/v1/"));
        EXPECT_FALSE(Send("adstatus", {{"appid", "2"}}).has_value());
        EXPECT_FALSE(NetClient::Shared()->IsBusy);
        // The peer was reached, so the failure comes from how it answered and not from a refused
        // connection.
        EXPECT_GE(peer.Connections(), 1);

        UseApiBase(working.Url("api/v1/"));
        EXPECT_TRUE(Send("userbehavior", {{"appid", "2"}}).has_value());
    }
}

// server.ini as a player's data folder holds it: a base without its final
// "/", and time-outs far below the built-in 8 s.
TEST_F(NetClientTest, TheConfiguredBaseAndTimeOutsAreThoseUsed) {
    auto silent = CannedPeer::Silent();
    auto working = CannedPeer::Answering(CannedPeer::Response(200, R"({"response":{"msg":"ok"}})"));
    const auto configure = [&](const CannedPeer& peer) {
        // The stream is a temporary: the file is written and closed at the end of this statement,
        // before the settings are dropped below.
        std::ofstream(data_.path() / "server.ini")
            << "api_base=" << peer.Url("api/v1") << "\ntimeout_ms=400\nconnect_timeout_ms=200\n";
        // Passing no settings makes the client take them from server.ini again.
        online::SetNetSettings(std::nullopt);
    };
    configure(silent);
    LoadClientScene();
    EXPECT_EQ(online::CurrentTransportOptions().totalTimeout, std::chrono::milliseconds(400));
    EXPECT_EQ(online::CurrentTransportOptions().connectTimeout, std::chrono::milliseconds(200));
    // Called directly and without a callback, since what counts here is how soon the client is
    // free again, which the limit on frames below measures.
    NetClient::Shared()->Client("adstatus", "POST", {{"appid", "2"}}, nullptr);
    // Far more frames than 0.4 s takes, far fewer than the built-in 8 s.
    EXPECT_TRUE(RunUntil([] { return !NetClient::Shared()->IsBusy; }, 1500)) << "the 400 ms time-out was not used";

    configure(working);
    EXPECT_TRUE(Send("appuser", {{"appid", "2"}}).has_value());
    // The configured base ends in "v1" without a slash; the path must still read /api/v1/appuser
    // and not /api/v1appuser.
    EXPECT_EQ(working.LastRequest().rfind("POST /api/v1/appuser HTTP/1.1\r\n", 0), 0u) << working.LastRequest();
}

TEST_F(NetClientTest, ARequestCutShortByItsObjectGoingInactiveLeavesTheClientFree) {
    auto silent = CannedPeer::Silent();
    auto working = CannedPeer::Answering(CannedPeer::Response(200, R"({"response":{"msg":"ok"}})"));
    UseApiBase(silent.Url("api/v1/"));
    LoadClientScene();
    NetClient* client = NetClient::Shared();
    bool answered = false;
    client->Client("adstatus", "POST", {{"appid", "2"}}, [&](const net::FlatTable&) { answered = true; });
    // Waits until the peer has the connection, so that the request is truly in flight when its
    // object goes inactive.
    ASSERT_TRUE(RunUntil([&] { return silent.Connections() > 0; }));
    client->gameObject()->SetActive(false);
    // Checked with no frame in between: the flag has to fall as part of going inactive, because
    // nothing may run on the object afterwards to clear it.
    EXPECT_FALSE(client->IsBusy);
    // An inactive client cannot run a request at all, and is not left busy by one.
    client->Client("adstatus", "POST", {{"appid", "2"}});
    EXPECT_FALSE(client->IsBusy);

    client->gameObject()->SetActive(true);
    UseApiBase(working.Url("api/v1/"));
    EXPECT_TRUE(Send("userbehavior", {{"appid", "2"}}).has_value());
    // Checked last, after the frames of another full request, so a late callback of the cut one
    // would have shown by now.
    EXPECT_FALSE(answered);
}

TEST_F(NetClientTest, TheFirstClientWinsAndItsRequestRunsOnAcrossSceneLoads) {
    auto peer = CannedPeer::Answering(CannedPeer::Response(200, R"({"response":{"msg":"ok"}})"));
    UseApiBase(peer.Url("api/v1/"));
    LoadClientScene("First");
    NetClient* first = NetClient::Shared();
    ASSERT_EQ(NetClient::Instance, first);

    bool answered = false;
    first->Client("userbehavior", "POST", {{"appid", "2"}}, [&](const net::FlatTable&) { answered = true; });
    // Loaded before a single frame has run, so the request started above has to finish after the
    // change of scene. The new scene brings a client of its own, which must give way.
    LoadClientScene("Second");
    Frames(1);
    EXPECT_EQ(NetClient::Instance, first);
    EXPECT_EQ(NetClient::Shared(), first);
    int clients = 0;
    engine::ForEachObject([&](engine::GameObject& o) { clients += o.name == "NetClient" ? 1 : 0; });
    EXPECT_EQ(clients, 1);
    // The callback still runs, although the scene in which the request was made has been replaced.
    EXPECT_TRUE(RunUntil([&] { return answered; }));
}

}  // namespace
}  // namespace onlinetest
