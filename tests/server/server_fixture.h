#pragma once
// A real pzm_server over the real transport, signed with the shared
// development keys, on either store: its own SQLite file, or a fresh
// database on a PostgreSQL cluster that the test process starts itself.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "net/http_transport.h"
#include "net/net_settings.h"
#include "net/request_signing.h"
#include "net/server_answer.h"
#include "tests/net/support/test_server.h"
#include "tests/net/support/transport_wait.h"

namespace servertest {

using net::FormFields;

enum class Store { Sqlite, Postgres };

inline std::string StoreName(const ::testing::TestParamInfo<Store>& info) {
    return info.param == Store::Sqlite ? "Sqlite" : "Postgres";
}
inline void PrintTo(Store store, std::ostream* out) {
    *out << (store == Store::Sqlite ? "SQLite" : "PostgreSQL");
}

// The time, a millisecond later than the last call's at least: two requests
// with the same fields and time would be one request sent twice.
inline std::string Now() {
    static std::int64_t last = 0;
    last = std::max(last + 1, net::TimestampMs());
    return std::to_string(last);
}

inline FormFields AppUser(const std::string& device) {
    return {{"appid", "2"}, {"deviceid", device}, {"timestamp", Now()}};
}

inline FormFields AdStatus(const std::string& user, const std::string& kind) {
    return {{"appid", "2"}, {"userid", user}, {"adstype", kind}, {"timestamp", Now()}};
}

inline FormFields View(const std::string& user) {
    return {{"appid", "2"}, {"userid", user}, {"adstype", "1"}, {"endshow", "1"}, {"timestamp", Now()}};
}

class ServerTest : public ::testing::TestWithParam<Store> {
protected:
    explicit ServerTest(std::vector<std::string> args = {"--reward-interval", "30", "--interstitial-interval",
                                                         "60"})
        : args_(std::move(args)) {}

    void SetUp() override {
        if (GetParam() == Store::Postgres) {
            std::string why;
            database_ = net::testing::PostgresDatabase(why);
            if (database_.empty()) GTEST_SKIP() << "no PostgreSQL here: " << why;
        }
        server_ = StartServer();
        ASSERT_TRUE(server_->Running()) << server_->Error();
    }

    // Another server process on the same store (PostgreSQL only).
    std::unique_ptr<net::testing::TestServer> StartServer(std::vector<std::string> extra = {}) const {
        std::vector<std::string> args = args_;
        args.insert(args.end(), extra.begin(), extra.end());
        return std::make_unique<net::testing::TestServer>(args, database_);
    }

    net::HttpRequest Signed(const std::string& endpoint, const FormFields& fields) const {
        return net::BuildSignedPost(server_->Url(endpoint), fields, keys_);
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

    std::vector<std::vector<std::string>> Rows(const std::string& sql) const {
        return net::testing::QueryRows(server_->Database(), sql);
    }

    std::vector<std::string> args_;
    std::string database_;  // empty: each server its own SQLite file
    std::unique_ptr<net::testing::TestServer> server_;
    net::SigningKeys keys_ = net::DefaultNetSettings().keys;
    net::HttpTransport transport_;
};

// The JSON error code of a refusal, or "" when the body has none.
inline std::string ErrorCode(const net::HttpResult& result) {
    const auto table = net::FlattenJsonObject(result.body);
    return table && table->contains("error.code") ? table->at("error.code") : "";
}

inline void SetHeader(net::HttpRequest& request, const std::string& name, const std::string& value) {
    for (auto& header : request.headers)
        if (header.name == name) header.value = value;
}

}  // namespace servertest
