// Clients that would stall a server with a thread for each connection: ones
// that send a byte now and then, ones that send nothing, too many from one
// address, and headers that promise more body than the server takes.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "tests/server/raw_connection.h"
#include "tests/server/server_fixture.h"

namespace servertest {
namespace {
using std::chrono::milliseconds;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

class ServerLimits : public ServerTest {
protected:
    ServerLimits() : ServerTest({"--request-timeout", "2"}) {}

    // A transport that gives up after one second: its answers came within it.
    static net::TransportOptions WithinOneSecond() {
        net::TransportOptions options;
        options.connectTimeout = milliseconds(1000);
        options.totalTimeout = milliseconds(1000);
        return options;
    }

    // Connections from `count` / 50 source addresses, 50 each: the cap on
    // connections from one address stays out of the way.
    std::vector<std::unique_ptr<RawConnection>> Connect(int count, int subnet) const {
        std::vector<std::unique_ptr<RawConnection>> connections;
        for (int i = 0; i < count; ++i) {
            const std::string source = "127.0." + std::to_string(subnet) + "." + std::to_string(i / 50 + 1);
            connections.push_back(std::make_unique<RawConnection>(server_->Port(), source));
            EXPECT_TRUE(connections.back()->Connected()) << source;
        }
        return connections;
    }
};

TEST_P(ServerLimits, SlowAndIdleClientsHoldUpNoOneAndAreCutOffAtTheDeadline) {
    const auto idle = Connect(500, 1);
    const auto slow = Connect(200, 2);
    // Half trickle their headers, half their body, a byte every 200 ms each:
    // each request would take far longer than the 2 s the server allows.
    const std::string headers =
        "POST /api/v1/adstatus HTTP/1.1\r\nHost: x\r\n"
        "Content-Type: application/x-www-form-urlencoded\r\n";
    const std::string withBody = headers + "Content-Length: 60\r\n\r\n";
    for (std::size_t i = 1; i < slow.size(); i += 2) slow[i]->Send(withBody);
    std::atomic<bool> done{false};
    std::thread trickle([&] {
        for (std::size_t byte = 0; !done && byte < headers.size(); ++byte) {
            for (std::size_t i = 0; i < slow.size(); ++i)
                slow[i]->Send(i % 2 == 0 ? headers.substr(byte, 1) : "a");
            for (int pause = 0; pause < 20 && !done; ++pause) std::this_thread::sleep_for(milliseconds(10));
        }
    });

    net::HttpTransport quick(WithinOneSecond());
    const auto answered = [&](net::HttpRequest request) {
        const auto result = net::testing::SendAndWait(quick, std::move(request));
        return result && result->status == 200;
    };
    for (int round = 0; round < 10; ++round) {
        const std::string device = "ordinary-" + std::to_string(round);
        EXPECT_TRUE(answered(Signed("appuser", AppUser(device)))) << "registration, round " << round;
        const std::string user = Register(device);
        EXPECT_TRUE(answered(Signed("adstatus", AdStatus(user, "1")))) << "ad status, round " << round;
        net::HttpRequest page;
        page.method = net::HttpMethod::Get;
        page.url = server_->SiteBase() + "mobiles.40";
        EXPECT_TRUE(answered(page)) << "policy page, round " << round;
    }

    // Still sending, yet out of time: every slow client is closed, and so is
    // every connection that never sent a request.
    int open = 0;
    for (const auto& connection : slow) open += connection->ClosedWithin(milliseconds(10000)) ? 0 : 1;
    EXPECT_EQ(open, 0) << "slow clients left open";
    done = true;
    trickle.join();
    open = 0;
    for (const auto& connection : idle) open += connection->ClosedWithin(milliseconds(5000)) ? 0 : 1;
    EXPECT_EQ(open, 0) << "idle connections left open";
}

TEST_P(ServerLimits, OneAddressGetsSoManyConnectionsAndNoMore) {
    std::vector<std::unique_ptr<RawConnection>> held;
    for (int i = 0; i < 64; ++i)
        held.push_back(std::make_unique<RawConnection>(server_->Port(), "127.0.3.1"));
    RawConnection extra(server_->Port(), "127.0.3.1");
    const std::string answer = extra.Read(milliseconds(3000));
    EXPECT_EQ(answer.rfind("HTTP/1.1 429", 0), 0u) << answer;
    EXPECT_NE(answer.find("too_many_connections"), std::string::npos) << answer;

    RawConnection elsewhere(server_->Port(), "127.0.3.2");
    elsewhere.Send("GET /mobiles.39 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(elsewhere.Read(milliseconds(500)).rfind("HTTP/1.1 200", 0), 0u) << "another address is served";

    held.pop_back();  // a place comes free
    std::this_thread::sleep_for(milliseconds(100));
    RawConnection next(server_->Port(), "127.0.3.1");
    next.Send("GET /mobiles.39 HTTP/1.1\r\nHost: x\r\n\r\n");
    EXPECT_EQ(next.Read(milliseconds(500)).rfind("HTTP/1.1 200", 0), 0u);
}

// A server that runs out of files refuses connections for a while and
// serves again once they close.
TEST_P(ServerLimits, RunningOutOfFilesPassesWhenTheConnectionsClose) {
    if (kSanitized)
        GTEST_SKIP()
            << "the sanitizers probe memory through a pipe of their own, which a server out of files "
               "cannot open, and then report errors that are not there";
    net::testing::TestServer cramped({}, database_, {"/usr/bin/prlimit", "--nofile=64:64", "--"});
    ASSERT_TRUE(cramped.Running()) << cramped.Error();
    {
        std::vector<std::unique_ptr<RawConnection>> flood;
        for (int i = 0; i < 120; ++i)
            flood.push_back(
                std::make_unique<RawConnection>(cramped.Port(), "127.0.5." + std::to_string(i / 50 + 1)));
        std::this_thread::sleep_for(milliseconds(200));
    }
    net::HttpTransport quick(WithinOneSecond());
    bool answered = false;
    for (int attempt = 0; attempt < 20 && !answered; ++attempt) {
        const auto result = net::testing::SendAndWait(
            quick, net::BuildSignedPost(cramped.Url("appuser"), AppUser("after-the-flood"), keys_));
        answered = result && result->status == 200;
        if (!answered) std::this_thread::sleep_for(milliseconds(100));
    }
    EXPECT_TRUE(answered);
}

// None of these sends its body: only an answer given from the headers alone
// arrives before the time-out.
TEST_P(ServerLimits, DeclaredLengthsOverTheLimitOrNoNumberAreRefusedBeforeTheBody) {
    const struct {
        const char* framing;
        const char* status;
    } cases[] = {
        {"Content-Length: 67108864\r\n\r\n", "413"},
        {"Content-Length: 16385\r\n\r\n", "413"},
        {"Content-Length: -1\r\n\r\n", "400"},
        {"Content-Length: 99999999999999999999999\r\n\r\n", "400"},
        {"Content-Length: 12\r\nContent-Length: 40\r\n\r\n", "400"},
        {"Transfer-Encoding: chunked\r\n\r\n100000\r\n", "413"},
    };
    for (const auto& test : cases) {
        RawConnection connection(server_->Port());
        connection.Send(std::string("POST /api/v1/adstatus HTTP/1.1\r\nHost: x\r\n"
                                    "Content-Type: application/x-www-form-urlencoded\r\n") +
                        test.framing);
        const std::string answer = connection.Read(milliseconds(1500));
        EXPECT_EQ(answer.substr(0, 12), std::string("HTTP/1.1 ") + test.status) << test.framing << answer;
        EXPECT_NE(answer.find("\"error\""), std::string::npos) << answer;
    }
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerLimits, ::testing::Values(Store::Sqlite), StoreName);

}  // namespace
}  // namespace servertest
