/*
 * Sends one POST through the shared NetClient with a callback that only logs the answer. The
 * caller gets no result, and nothing is stored or retried here.
 */
#include "game/online/ad_report.h"

#include "base/log.h"
#include "game/online/net_client.h"
#include "logic/game_data.h"

namespace online {

void ReportAdWatched(const std::string& adstype) {
    NetClient* client = NetClient::Shared();
    // Without a client the report is dropped, not queued for later.
    if (client == nullptr) {
        base::DebugLog("userbehavior: no NetClient in the scene, not reported");
        return;
    }
    namespace GameData = PZMGame::GameData;
    client->Client("userbehavior", "POST",
                   {{"appid", GameData::appid},
                    {"userid", GameData::UserId()},
                    {"adstype", adstype},
                    {"endshow", "1"},
                    {"timestamp", std::to_string(GameData::Timestamp())}},
                   [](const net::FlatTable& response) {
                       const auto msg = response.find("response.msg");
                       // An answer without the field still logs the prefix, with nothing after it.
                       base::DebugLog("Request nickName from server:" +
                                      (msg != response.end() ? msg->second : std::string()));
                   });
}

}  // namespace online
