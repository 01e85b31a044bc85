// Requests sent again, or dated so that they could be: the signature covers
// the form fields only, so the signed timestamp field and the memory of
// accepted signatures are what keep a captured request from being used twice.
#include <gtest/gtest.h>

#include <functional>

#include "tests/server/server_fixture.h"

namespace servertest {
namespace {

class ServerReplay : public ServerTest {
protected:
    // The same body and signature under a fresh nonce and header time, as a
    // replay made by someone who saw the request pass would look.
    static net::HttpRequest Refreshed(net::HttpRequest request) {
        SetHeader(request, "nonce", net::NewNonce());
        SetHeader(request, "timestamp", std::to_string(net::TimestampMs()));
        return request;
    }

    std::size_t Views() const { return Rows("SELECT id FROM ad_views").size(); }
};

std::string MinutesFromNow(int minutes) {
    return std::to_string(net::TimestampMs() + minutes * 60'000LL);
}

TEST_P(ServerReplay, EveryFormOfReplayIsRefusedAndRecordsNothing) {
    const std::string user = Register("replayed");
    const net::HttpRequest original = Signed("userbehavior", View(user));
    ASSERT_EQ(Send(original).status, 200);

    FormFields undated = View(user);
    undated.pop_back();
    FormFields signedEarlier = View(user);
    signedEarlier.back().value = MinutesFromNow(-4);
    const struct {
        const char* what;
        std::function<net::HttpRequest()> request;
        long status;
        const char* code;
    } cases[] = {
        {"the same request again", [&] { return original; }, 403, "replayed_nonce"},
        {"the same fields under a fresh nonce", [&] { return Refreshed(original); }, 403, "replayed_request"},
        {"no signed timestamp, so it could be replayed for ever",
         [&] { return Signed("userbehavior", undated); }, 400, "bad_timestamp"},
        {"fields signed 4 minutes before the header time",
         [&] { return Signed("userbehavior", signedEarlier); }, 403, "timestamp_mismatch"},
        {"a header time 4 minutes after the signed fields",
         [&] {
             auto request = Signed("userbehavior", View(user));
             SetHeader(request, "timestamp", MinutesFromNow(4));
             return request;
         },
         403, "timestamp_mismatch"},
    };
    for (const auto& test : cases) {
        const auto result = Send(test.request());
        EXPECT_EQ(result.status, test.status) << test.what << ": " << result.body;
        EXPECT_EQ(ErrorCode(result), test.code) << test.what;
    }
    EXPECT_EQ(Views(), 1u) << "only the original view is recorded";

    ASSERT_TRUE(server_->Restart()) << server_->Error();
    auto again = Refreshed(original);
    again.url = server_->Url("userbehavior");
    EXPECT_EQ(ErrorCode(Send(again)), "replayed_request") << "the memory of signatures survives a restart";
    EXPECT_EQ(Views(), 1u);
}

// Two processes on one PostgreSQL database, as two machines behind a load
// balancer would be.
class TwoInstances : public ServerReplay {};

TEST_P(TwoInstances, ARequestAcceptedByOneIsRefusedByTheOther) {
    const auto other = StartServer();
    ASSERT_TRUE(other->Running()) << other->Error();
    const std::string user = Register("shared");
    net::HttpRequest original = Signed("userbehavior", View(user));
    ASSERT_EQ(Send(original).status, 200);

    original.url = other->Url("userbehavior");
    EXPECT_EQ(ErrorCode(Send(original)), "replayed_nonce");
    EXPECT_EQ(ErrorCode(Send(Refreshed(original))), "replayed_request");
    EXPECT_EQ(Views(), 1u);

    // The players, grants and pacing are shared too.
    EXPECT_EQ(ShowAds(user, "1"), "1");
    const auto onOther = Send(net::BuildSignedPost(other->Url("adstatus"), AdStatus(user, "1"), keys_));
    EXPECT_EQ(net::TableFromResult(onOther).value_or(net::FlatTable{})["response.showads"], "0")
        << onOther.body;
}

TEST_P(TwoInstances, OneDeviceRegisteringOnBothAtOnceBecomesOnePlayer) {
    const auto other = StartServer();
    ASSERT_TRUE(other->Running()) << other->Error();
    constexpr int kDevices = 20;
    std::vector<std::string> ids[2];
    for (int device = 0; device < kDevices; ++device) {
        const std::string name = "twin-" + std::to_string(device);
        // Both requests are in flight together: the transport runs them side by side.
        for (int side = 0; side < 2; ++side) {
            const std::string url = (side == 0 ? server_.get() : other.get())->Url("appuser");
            transport_.Send(net::BuildSignedPost(url, AppUser(name), keys_), [&ids, side](
                                                                                 const net::HttpResult& r) {
                ids[side].push_back(net::TableFromResult(r).value_or(net::FlatTable{})["response.userid"]);
            });
        }
        ASSERT_TRUE(net::testing::DrainTransport(transport_));
        ASSERT_EQ(ids[0].size(), ids[1].size());
        EXPECT_FALSE(ids[0].back().empty());
        EXPECT_EQ(ids[0].back(), ids[1].back()) << name;
    }
    EXPECT_EQ(Rows("SELECT id FROM users").size(), static_cast<std::size_t>(kDevices));
}

INSTANTIATE_TEST_SUITE_P(Stores, ServerReplay, ::testing::Values(Store::Sqlite, Store::Postgres), StoreName);
INSTANTIATE_TEST_SUITE_P(Shared, TwoInstances, ::testing::Values(Store::Postgres), StoreName);

}  // namespace
}  // namespace servertest
