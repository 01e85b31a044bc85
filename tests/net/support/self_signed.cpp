/*
 * Builds a P-256 key and a certificate signed with that same key, then writes both as PEM files.
 * Every OpenSSL object sits in a unique_ptr, so the early returns free what was made. The fields
 * and extensions must be in place before signing, because the signature covers them.
 */
#include "tests/net/support/self_signed.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <memory>

namespace net::testing {
namespace {
// Taking the free function as a template argument keeps the pointer types free of stored state.
template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using ExtPtr = std::unique_ptr<X509_EXTENSION, Deleter<X509_EXTENSION, X509_EXTENSION_free>>;

bool AddExtension(X509* cert, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    // The certificate is passed as both issuer and subject, as it vouches for itself.
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    ExtPtr extension(X509V3_EXT_conf_nid(nullptr, &context, nid, value));
    // X509_add_ext stores its own copy, so the extension made here is still ours to free.
    return extension && X509_add_ext(cert, extension.get(), -1) == 1;
}

bool WritePem(const std::filesystem::path& file, auto write) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) return false;
    const bool ok = write(out) == 1;
    // fclose comes first so that the file is closed even after a failed write. Its result counts
    // too, since buffered data may fail to reach the disk until then.
    return std::fclose(out) == 0 && ok;
}
}  // namespace

bool WriteSelfSignedCertificate(const std::filesystem::path& certFile, const std::filesystem::path& keyFile) {
    KeyPtr key(EVP_EC_gen("P-256"));
    CertPtr cert(X509_new());
    if (!key || !cert) return false;
    // The version field counts from zero, so 2 means X.509 v3, which extensions require.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Starting an hour in the past tolerates small clock differences.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("localhost"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), name);
    // Clients match the host against these alternative names, and CA:TRUE lets the certificate
    // serve as its own trust anchor.
    if (!AddExtension(cert.get(), NID_subject_alt_name, "DNS:localhost,IP:127.0.0.1") ||
        !AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        X509_sign(cert.get(), key.get(), EVP_sha256()) == 0) {
        return false;
    }
    return WritePem(certFile, [&](std::FILE* out) { return PEM_write_X509(out, cert.get()); }) &&
           WritePem(keyFile, [&](std::FILE* out) {
               // No cipher is given, so the key is written unencrypted and needs no passphrase to
               // load.
               return PEM_write_PrivateKey(out, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           });
}

}  // namespace net::testing
