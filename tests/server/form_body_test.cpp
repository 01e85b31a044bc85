/*
 * Sends field lists through the client's encoder and the server's parser and compares the two
 * ends, then feeds the parser bodies it must refuse.
 */
#include <gtest/gtest.h>

#include "net/form_fields.h"
#include "server/form_body.h"

namespace {
using net::FormFields;

bool SameFields(const FormFields& a, const FormFields& b) {
    if (a.size() != b.size()) return false;
    // The sizes are equal by now, so one index serves both lists. Order counts: the same fields
    // swapped compare unequal.
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name || a[i].value != b[i].value) return false;
    return true;
}

TEST(FormBody, DecodesInArrivalOrderAndRoundTripsTheClientsEncoding) {
    const FormFields sent = {
        {"timestamp", "1700000000000"}, {"appid", "2"}, {"note", "a&b=c d+e%f 玩家"}, {"empty", ""}};
    const auto received = server::ParseFormBody(net::EncodeFormBody(sent), 16);
    ASSERT_TRUE(received);
    EXPECT_TRUE(SameFields(*received, sent));
    EXPECT_EQ(net::SignatureInput(*received), net::SignatureInput(sent));
    EXPECT_EQ(server::FieldValue(*received, "note"), "a&b=c d+e%f 玩家");
    EXPECT_FALSE(server::FieldValue(*received, "missing"));
}

TEST(FormBody, MalformedOrOversizedBodiesAreRefused) {
    for (const char* body : {"novalue", "a=1&", "&a=1", "a=1&&b=2", "=1", "a=%4", "a=%zz", "a=%"})
        EXPECT_FALSE(server::ParseFormBody(body, 16)) << body;
    EXPECT_TRUE(server::ParseFormBody("", 16).value().empty());
    // The second argument caps the number of fields: three pairs fit a cap of 3, a fourth gets the
    // whole body refused.
    EXPECT_TRUE(server::ParseFormBody("a=1&b=2&c=3", 3));
    EXPECT_FALSE(server::ParseFormBody("a=1&b=2&c=3&d=4", 3));
}

}  // namespace
