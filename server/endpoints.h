#pragma once
// The three endpoints, as functions from checked form fields to an answer.
// Each success is {"response": {...}}; each refusal {"error": {...}} with a
// status other than 200, so the game never mistakes one for the other.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "net/form_fields.h"
#include "server/game_store.h"

namespace server {

struct EndpointConfig {
    std::string appId = "2";
    std::int64_t rewardLimitSeconds = 30;
    std::int64_t interstitialLimitSeconds = 60;
    bool denyAds = false;  // answer "showads" 0 to everyone (for trying the game's refusal path)
};

struct Answer {
    int status = 200;
    nlohmann::json body;
};

Answer ErrorAnswer(int status, const std::string& code, const std::string& message);

// "appuser": appid, deviceid -> nickname, userid, interstitialadslimit, rewardlimit.
Answer AppUser(const net::FormFields& fields, const EndpointConfig& config, GameStore& store,
               std::int64_t nowMs);

// "adstatus": appid, userid, adstype -> showads 1 when this user's interval for
// the kind has passed since the last ad allowed, else 0.
Answer AdStatus(const net::FormFields& fields, const EndpointConfig& config, GameStore& store,
                std::int64_t nowMs);

// "userbehavior": appid, userid, adstype, endshow -> msg; the view is recorded.
Answer UserBehavior(const net::FormFields& fields, const EndpointConfig& config, GameStore& store,
                    std::int64_t nowMs);

}  // namespace server
