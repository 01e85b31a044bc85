/*
 * Answers the game's calls by checking the form fields, asking the store to look up or change
 * something, and wrapping the outcome as JSON. Field errors are reported before the store is
 * touched, and a store failure becomes a 500. The ad calls share one reader that yields either a
 * refusal or a known user and ad kind, and they must test the refusal first. The time is passed
 * in, so nothing here reads a clock.
 */
#include "server/endpoints.h"

#include <charconv>
#include <optional>
#include <string_view>

#include "server/form_body.h"

namespace server {
namespace {
Answer Respond(nlohmann::json response) {
    return Answer{200, {{"response", std::move(response)}}};
}

Answer BadField(std::string_view name) {
    return ErrorAnswer(400, "bad_field", "Field " + std::string(name) + " is missing or malformed.");
}

Answer StorageFailed() {
    return ErrorAnswer(500, "storage", "The server could not read or write its data.");
}

// Absent text is treated like malformed text. The cap of 18 digits stays within int64, whose
// largest value has 19.
std::optional<std::int64_t> PositiveId(std::optional<std::string_view> text) {
    if (!text || text->empty() || text->size() > 18) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), value);
    // The end check rejects trailing characters such as "12x"; from_chars accepts a minus sign, so
    // the sign is tested on the value.
    if (error != std::errc() || end != text->data() + text->size() || value <= 0) return std::nullopt;
    return value;
}

// An absent field compares unequal to both literals and so falls through to nullopt.
std::optional<AdKind> KindOf(std::optional<std::string_view> text) {
    if (text == "1") return AdKind::Reward;
    if (text == "2") return AdKind::Interstitial;
    return std::nullopt;
}

// Device ids come from the phone: printable ASCII, bounded.
bool IsDeviceId(std::string_view text) {
    if (text.empty() || text.size() > 128) return false;
    for (char c : text)
        if (c < 0x21 || c > 0x7E) return false;
    return true;
}

// The checks shared by "adstatus" and "userbehavior": the app, a known user, a kind.
struct UserRequest {
    // When set, user and kind still hold their defaults and must not be used.
    std::optional<Answer> refusal;
    GameUser user;
    AdKind kind = AdKind::Reward;
};

UserRequest ReadUserRequest(const net::FormFields& fields, const EndpointConfig& config, GameStore& store) {
    UserRequest request;
    // A missing field also compares unequal, so absent and wrong ids get the same answer.
    if (FieldValue(fields, "appid") != config.appId) {
        request.refusal = BadField("appid");
        return request;
    }
    const auto userId = PositiveId(FieldValue(fields, "userid"));
    if (!userId) {
        request.refusal = BadField("userid");
        return request;
    }
    const auto kind = KindOf(FieldValue(fields, "adstype"));
    if (!kind) {
        request.refusal = BadField("adstype");
        return request;
    }
    // Looked up last, so a request with a malformed field costs no store access.
    auto user = store.FindUser(*userId);
    if (!user) {
        request.refusal = ErrorAnswer(404, "unknown_user", "No user has this id.");
        return request;
    }
    request.user = std::move(*user);
    request.kind = *kind;
    return request;
}
}  // namespace

Answer ErrorAnswer(int status, const std::string& code, const std::string& message) {
    // The JSON library turns a list of pairs that each begin with a string into an object, so the
    // braces build {"error": {"code": ..., "message": ...}}.
    return Answer{status, {{"error", {{"code", code}, {"message", message}}}}};
}

Answer AppUser(const net::FormFields& fields, const EndpointConfig& config, GameStore& store,
               std::int64_t nowMs) {
    if (FieldValue(fields, "appid") != config.appId) return BadField("appid");
    const auto deviceId = FieldValue(fields, "deviceid");
    if (!deviceId || !IsDeviceId(*deviceId)) return BadField("deviceid");
    const auto user =
        store.RegisterDevice(*deviceId, config.rewardLimitSeconds, config.interstitialLimitSeconds, nowMs);
    if (!user) return StorageFailed();
    // The limits come from the returned user record, not from config; AdStatus likewise uses the
    // limits in the user's record.
    return Respond({{"nickname", user->nickname},
                    {"userid", user->id},
                    {"interstitialadslimit", user->interstitialLimitSeconds},
                    {"rewardlimit", user->rewardLimitSeconds}});
}

Answer AdStatus(const net::FormFields& fields, const EndpointConfig& config, GameStore& store,
                std::int64_t nowMs) {
    auto request = ReadUserRequest(fields, config, store);
    if (request.refusal) return *request.refusal;
    // Returns before GrantAd, so a denied request leaves the store's record of grants untouched.
    if (config.denyAds) return Respond({{"showads", 0}});
    const std::int64_t interval = request.kind == AdKind::Reward ? request.user.rewardLimitSeconds
                                                                 : request.user.interstitialLimitSeconds;
    // The interval is in seconds and nowMs in milliseconds; the store receives both unconverted.
    // An ad refused as too soon is still a 200 answer, with "showads" 0.
    switch (store.GrantAd(request.user.id, request.kind, interval, nowMs)) {
        case GrantOutcome::Granted:
            return Respond({{"showads", 1}});
        case GrantOutcome::TooSoon:
            return Respond({{"showads", 0}});
        // Leaves the switch for the shared 500 below, which also covers a value outside the
        // enumerators.
        case GrantOutcome::Failed:
            break;
    }
    return StorageFailed();
}

Answer UserBehavior(const net::FormFields& fields, const EndpointConfig& config, GameStore& store,
                    std::int64_t nowMs) {
    auto request = ReadUserRequest(fields, config, store);
    if (request.refusal) return *request.refusal;
    const auto endShow = FieldValue(fields, "endshow");
    // An absent field differs from both strings and is refused here, so *endShow below has a
    // value.
    if (endShow != "1" && endShow != "0") return BadField("endshow");
    if (!store.RecordView(request.user.id, request.kind, *endShow, nowMs)) return StorageFailed();
    return Respond({{"msg", "ok"}});
}

}  // namespace server
