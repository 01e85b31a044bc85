/*
 * Drives HttpTransport over real loopback sockets, from signed request to parsed answer.
 * CannedPeer supplies fixed or missing responses and shows the raw bytes sent; TestServer supplies
 * a real server where the request has to be accepted. Send() only queues work, and completions run
 * inside Poll(), which SendAndWait and DrainTransport call in a loop. Failures are delivered as a
 * result with status 0, so the tests first assert that a result came at all and then look at its
 * status.
 */
#include <gtest/gtest.h>

#include "base/log.h"
#include "net/net_settings.h"
#include "net/request_signing.h"
#include "net/server_answer.h"
#include "tests/net/support/canned_peer.h"
#include "tests/net/support/self_signed.h"
#include "tests/net/support/test_server.h"
#include "tests/net/support/transport_wait.h"

namespace {
using namespace std::chrono_literals;
using net::testing::CannedPeer;
using net::testing::SendAndWait;

// Signs with the default keys, which the test server accepts as long as it runs with its own
// defaults. The timestamp is taken anew for each request.
net::HttpRequest Registration(const std::string& url, const std::string& device = "transport-device") {
    const net::FormFields fields = {
        {"appid", "2"}, {"deviceid", device}, {"timestamp", std::to_string(net::TimestampMs())}};
    return net::BuildSignedPost(url, fields, net::DefaultNetSettings().keys);
}

TEST(HttpTransport, SignedPostReachesThePeerAsSent) {
    CannedPeer peer = CannedPeer::Answering(CannedPeer::Response(200, R"({"response": {"msg": "ok"}})"));
    net::HttpTransport transport;
    const net::FormFields fields = {{"appid", "2"}, {"note", "a&b=c"}};
    const auto result = SendAndWait(
        transport, net::BuildSignedPost(peer.Url(), fields, net::DefaultNetSettings().keys, 42, "n"));
    // A fixed timestamp and nonce make the header lines predictable, so they can be searched for
    // word for word.
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(net::TableFromResult(*result), (net::FlatTable{{"response.msg", "ok"}}));

    const std::string sent = peer.LastRequest();
    // rfind with position 0 matches at the very start or not at all, so this is a prefix test.
    EXPECT_EQ(sent.rfind("POST /api/v1/adstatus HTTP/1.1\r\n", 0), 0u) << sent;
    const auto token = sent.find("\r\ntoken: ");
    const auto signature = sent.find("\r\nsignature: ");
    const auto timestamp = sent.find("\r\ntimestamp: 42\r\n");
    const auto nonce = sent.find("\r\nnonce: n\r\n");
    // The order checks also catch missing headers: a failed find gives npos, the largest value,
    // which cannot be less than the next position. Only the last header needs its own check.
    ASSERT_NE(nonce, std::string::npos) << sent;
    EXPECT_LT(token, signature);
    EXPECT_LT(signature, timestamp);
    EXPECT_LT(timestamp, nonce);
    EXPECT_NE(sent.find("Content-Type: application/x-www-form-urlencoded\r\n"), std::string::npos);
    EXPECT_TRUE(sent.ends_with("\r\n\r\nappid=2&note=a%26b%3Dc")) << sent;
}

TEST(HttpTransport, SignedGetCarriesTheHeadersAndNoBody) {
    CannedPeer peer = CannedPeer::Answering(CannedPeer::Response(200, "{}"));
    net::HttpTransport transport;
    const auto keys = net::DefaultNetSettings().keys;
    const auto result = SendAndWait(transport, net::BuildSignedGet(peer.Url("api/v1/ping"), keys, 42, "n"));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    const std::string sent = peer.LastRequest();
    EXPECT_EQ(sent.rfind("GET /api/v1/ping HTTP/1.1\r\n", 0), 0u) << sent;
    // A GET has no form fields, so its signature is taken over the empty input.
    EXPECT_NE(sent.find("\r\nsignature: " + net::SignatureOf(keys, "") + "\r\n"), std::string::npos) << sent;
    EXPECT_TRUE(sent.ends_with("\r\n\r\n")) << "a GET has no body: " << sent;
    EXPECT_EQ(sent.find("Content-Length"), std::string::npos) << sent;
}

TEST(HttpTransport, ServerErrorsAndNonJsonBodiesGiveNoTable) {
    const std::pair<std::string, long> cases[] = {
        {CannedPeer::Response(500, R"({"response": {"showads": 1}})"), 500},
        {CannedPeer::Response(200, "<html>maintenance</html>", "text/html"), 200},
        {CannedPeer::Response(200, "[1, 2, 3]"), 200},
    };
    net::HttpTransport transport;
    for (const auto& [response, status] : cases) {
        // Each case gets a new peer on a new port while the transport is shared, so an unusable
        // answer must not disturb the next request.
        CannedPeer peer = CannedPeer::Answering(response);
        base::ScopedLogCapture log;
        const auto result = SendAndWait(transport, Registration(peer.Url()));
        ASSERT_TRUE(result);
        // The HTTP status is passed on as received even when the body is useless; it is
        // TableFromResult that turns the answer down.
        EXPECT_EQ(result->status, status);
        EXPECT_FALSE(net::TableFromResult(*result));
    }
}

TEST(HttpTransport, SilentPeerTimesOutAndTheNextRequestGoesThrough) {
    net::testing::TestServer server;
    ASSERT_TRUE(server.Running()) << server.Error();
    CannedPeer silent = CannedPeer::Silent();
    // Short limits keep the test quick: the silent peer accepts and then sends nothing, so the
    // transfer has to end through a timeout.
    net::TransportOptions quick;
    quick.connectTimeout = 1000ms;
    quick.totalTimeout = 1500ms;
    quick.lowSpeedTime = 1s;
    net::HttpTransport transport(quick);

    const auto stalled = SendAndWait(transport, Registration(silent.Url()));
    ASSERT_TRUE(stalled) << "the transfer to a silent peer never ended";
    EXPECT_EQ(stalled->status, 0);
    // One connection shows that the peer was reached and that the transport did not try again by
    // itself.
    EXPECT_EQ(silent.Connections(), 1);
    EXPECT_EQ(transport.InFlight(), 0u);

    // Sent through the same transport, to show that a timed-out transfer leaves it usable.
    const auto next = SendAndWait(transport, Registration(server.Url("appuser")));
    ASSERT_TRUE(next);
    EXPECT_EQ(next->status, 200);
    const auto table = net::TableFromResult(*next);
    ASSERT_TRUE(table);
    EXPECT_TRUE(table->contains("response.nickname"));
}

TEST(HttpTransport, AnOversizedAnswerEndsAsAFailedTransfer) {
    // The body is 4098 bytes of valid JSON, as leading spaces are allowed, so its size is the one
    // reason to fail against the 1024-byte limit. The peer's 200 must not show through.
    CannedPeer peer = CannedPeer::Answering(CannedPeer::Response(200, std::string(4096, ' ') + "{}"));
    net::TransportOptions small;
    small.maxResponseBytes = 1024;
    net::HttpTransport transport(small);
    const auto result = SendAndWait(transport, Registration(peer.Url()));
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 0);
}

TEST(HttpTransport, RefusedAddressFailsOnTheNextPollWithALogLine) {
    net::HttpTransport transport;
    base::ScopedLogCapture log;
    bool done = false;
    // Starts at -1 so that a reported 0 can be told from a callback that did not run.
    long status = -1;
    transport.Send(Registration("http://games.example.com/api/v1/appuser"),
                   [&](const net::HttpResult& result) {
                       done = true;
                       status = result.status;
                   });
    EXPECT_FALSE(done) << "completions run only inside Poll()";
    // A refused request still counts as in flight until Poll() delivers its failure, so callers
    // see the same order of events as for a real transfer.
    EXPECT_EQ(transport.InFlight(), 1u);
    transport.Poll();
    EXPECT_TRUE(done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(log.Contains("HttpTransport refused http://games.example.com/api/v1/appuser"));
}

TEST(HttpTransport, AHeaderWithALineBreakIsNeverSent) {
    CannedPeer peer = CannedPeer::Answering(CannedPeer::Response(200, "{}"));
    net::HttpTransport transport;
    auto request = Registration(peer.Url());
    // Index 1 is the token header, right after Content-Type. The added text would become a header
    // line of its own if it were sent unchanged.
    request.headers[1].value += "\r\nX-Injected: 1";
    base::ScopedLogCapture log;
    const auto result = SendAndWait(transport, request);
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 0);
    // No connection at all: the request is turned down before the network is touched.
    EXPECT_EQ(peer.Connections(), 0);
    EXPECT_TRUE(log.Contains("a header holds a line break"));
    // The first 36 characters are the token as it was before the addition.
    EXPECT_FALSE(log.Contains(request.headers[1].value.substr(0, 36))) << "the token must not be logged";
}

TEST(HttpTransport, SeveralTransfersRunSideBySide) {
    net::testing::TestServer server;
    ASSERT_TRUE(server.Running()) << server.Error();
    net::HttpTransport transport;
    std::vector<long> statuses;
    // All four are queued before the first poll, so they are in flight together.
    for (int i = 0; i < 4; ++i) {
        transport.Send(Registration(server.Url("appuser"), "device-" + std::to_string(i)),
                       [&](const net::HttpResult& result) { statuses.push_back(result.status); });
    }
    ASSERT_TRUE(net::testing::DrainTransport(transport));
    // The transfers may finish in any order, so the test compares equal statuses and does not tie
    // them to devices.
    EXPECT_EQ(statuses, (std::vector<long>{200, 200, 200, 200}));
}

TEST(HttpTransport, HttpsIsVerifiedAgainstTheTrustedAuthority) {
    net::testing::TempFolder folder;
    const auto cert = folder.Path() / "cert.pem";
    const auto key = folder.Path() / "key.pem";
    ASSERT_TRUE(net::testing::WriteSelfSignedCertificate(cert, key));
    // The server presents the same certificate that the first transport below trusts as its
    // authority.
    net::testing::TestServer server({"--cert", cert.string(), "--key", key.string()});
    ASSERT_TRUE(server.Running()) << server.Error();
    std::string url = server.Url("appuser");
    url.replace(0, std::string("http://127.0.0.1").size(), "https://localhost");

    net::TransportOptions trust;
    trust.caFile = cert.string();
    net::HttpTransport trusting(trust);
    const auto verified = SendAndWait(trusting, Registration(url));
    ASSERT_TRUE(verified);
    EXPECT_EQ(verified->status, 200);

    net::HttpTransport systemStore;  // does not know the test's certificate
    const auto unverified = SendAndWait(systemStore, Registration(url));
    ASSERT_TRUE(unverified);
    // Status 0, not an HTTP error: the handshake fails, so no response is ever read.
    EXPECT_EQ(unverified->status, 0);

    net::HttpTransport plain;  // plain http to a TLS port gets no answer it can use
    const auto mixed = SendAndWait(plain, Registration(server.Url("appuser")));
    ASSERT_TRUE(mixed);
    // Anything but 200 will do, because a TLS port may drop a plain request or answer it with an
    // error.
    EXPECT_NE(mixed->status, 200);
}

}  // namespace
