// A request to the reference server from anywhere: its four headers and its
// form body, through the checks every API request passes and, when they let
// it through, the endpoint it names. Half the inputs carry the right token,
// a fresh timestamp and a correct signature, so the fuzzer gets past the
// guard and into the form decoding and the endpoints.
//
// Input: one byte of choices, then "token\nsignature\ntimestamp\nnonce\nbody".

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "net/request_signing.h"
#include "server/endpoints.h"
#include "server/form_body.h"
#include "server/request_guard.h"

namespace {
// The guard, the endpoints and the generated timestamps share this fixed clock, so replaying an
// input does not depend on the time of day.
constexpr std::int64_t kNowMs = 1'800'000'000'000;

// One throw-away database per fuzzing process, removed at exit.
server::GameStore& Store() {
    static const std::string* const file = [] {
        auto* path = new std::string(
            (std::filesystem::temp_directory_path() / ("pzm-fuzz-server-" + std::to_string(getpid()) + ".db"))
                .string());
        // Registered before the store below is built, and exit work runs in reverse order: the
        // store is destroyed first, then its files are removed. The path string is never freed, so
        // the handler can still read it.
        std::atexit([] {
            for (const char* suffix : {"", "-wal", "-shm", ".lock"}) std::remove((*file + suffix).c_str());
        });
        return path;
    }();
    static const std::unique_ptr<server::GameStore> store = [] {
        std::string error;
        auto opened = server::GameStore::Open(*file, error);
        if (!opened) fuzz::Fail("the store does not open");
        return opened;
    }();
    return *store;
}

const server::GuardConfig& Guard() {
    static const server::GuardConfig config{
        {net::Secret("0f8fad5b-d9cb-469f-a165-70867728950e"), net::Secret("ab12cd"), net::Secret("ef")}};
    return config;
}

// Returns five views into the caller's bytes: four headers, then the body. With too few newlines,
// what follows the last one is still the body: "a\nb" gives "a", three empty headers and "b".
std::vector<std::string_view> Parts(std::string_view text) {
    std::vector<std::string_view> parts;
    while (parts.size() < 4) {
        const auto end = text.find('\n');
        if (end == std::string_view::npos) break;
        parts.push_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    parts.resize(4);
    parts.push_back(text);  // the body: the rest
    return parts;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLogOnce();
    if (size == 0) return 0;
    // Bits 0 to 2 put the right signature, token and a fresh timestamp in place of the input's
    // own; bits 4 to 7 leave out token, signature, timestamp and nonce, in that order. Bits 2 and
    // 3 also pick the endpoint, so 0x07 sends all three right and aims at UserBehavior.
    const std::uint8_t choices = data[0];
    const auto parts = Parts(fuzz::AsText(data + 1, size - 1));
    const std::string_view body = parts[4];
    const server::GuardConfig& config = Guard();

    const auto parsed = server::ParseFormBody(body, config.maxFields);
    if (parsed) fuzz::Check(parsed->size() <= config.maxFields, "no more fields than allowed");

    const bool signedRight = (choices & 1) != 0 && parsed.has_value();
    // Computed whenever the body parses, even if it is not sent, because the checks after the
    // guard compare against it.
    const std::string rightSignature = parsed ? net::SignatureOf(config.keys, net::SignatureInput(*parsed)) : "";
    server::IncomingRequest request;
    request.body = body;
    if ((choices & 0x10) == 0) request.token = (choices & 2) ? config.keys.token.Reveal() : std::string(parts[0]);
    if ((choices & 0x20) == 0) request.signature = signedRight ? rightSignature : std::string(parts[1]);
    // Bit 3 puts the generated time one millisecond after kNowMs instead of one before.
    if ((choices & 0x40) == 0)
        request.timestamp = (choices & 4) ? std::to_string(kNowMs + (choices & 8 ? 1 : -1)) : std::string(parts[2]);
    if ((choices & 0x80) == 0) request.nonce = std::string(parts[3]);

    // The store lives as long as the process, so anything an earlier input left in it is still
    // there.
    const server::GuardResult result = server::CheckRequest(request, config, Store(), kNowMs);
    if (result.refusal) {
        const int status = result.refusal->status;
        fuzz::Check(status == 400 || status == 401 || status == 403 || status == 404 || status == 413,
                    "a refusal has one of the documented statuses");
        fuzz::Check(!result.refusal->code.empty(), "a refusal names its code");
        const std::string& message = result.refusal->message;
        fuzz::Check(message.find(config.keys.token.Reveal()) == std::string::npos, "the token is never echoed");
        // An empty string is found in every message, so the search is skipped when the body gave
        // no signature.
        fuzz::Check(rightSignature.empty() || message.find(rightSignature) == std::string::npos,
                    "the signature is never echoed");
        return 0;
    }
    // Tested on the accepted request, not on the choice bits, so a token or signature taken from
    // the input must equal the right one too.
    fuzz::Check(request.token == config.keys.token.Reveal(), "only the right token passes");
    fuzz::Check(parsed && request.signature == rightSignature, "only the right signature passes");
    fuzz::Check(result.fields.size() <= config.maxFields, "no more fields than allowed");

    const server::EndpointConfig endpoints;
    using Endpoint = server::Answer (*)(const net::FormFields&, const server::EndpointConfig&, server::GameStore&,
                                        std::int64_t);
    // Bit 3 wins over bit 2: 0x0c gives AdStatus, 0x04 UserBehavior, and neither bit AppUser.
    const Endpoint endpoint = (choices & 0x08) ? &server::AdStatus : (choices & 0x04) ? &server::UserBehavior
                                                                                       : &server::AppUser;
    const server::Answer answer = endpoint(result.fields, endpoints, Store(), kNowMs);
    fuzz::Check(answer.body.contains(answer.status == 200 ? "response" : "error"),
                "success is a response, anything else an error");
    return 0;
}
