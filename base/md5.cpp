/*
 * Runs OpenSSL's init, update and final steps over the input in one call, then writes the digest
 * bytes as hex text.
 */
#include "base/md5.h"

#include <openssl/evp.h>

#include <array>
#include <memory>

#include "base/hex.h"

namespace base {

std::string Md5Hex(std::string_view bytes) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    // The deleter releases the context on the failure return as well as on success.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The chain stops at the first failure, so no step runs on a context that was not prepared.
    if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
        EVP_DigestUpdate(context.get(), bytes.data(), bytes.size()) != 1 ||
        EVP_DigestFinal_ex(context.get(), digest.data(), &length) != 1) {
        return {};
    }
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) base::AppendHexByte(out, digest[i]);
    return out;
}

}  // namespace base
