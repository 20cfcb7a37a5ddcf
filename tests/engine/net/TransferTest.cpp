/*
 * Sends requests through the engine's client and checks two things about the transfer itself: a
 * binary body arrives byte for byte, and a server with an unknown certificate is refused. Both
 * tests start a local server, send a request and step the world until its operation is done. The
 * certificate is generated for the test, and a second client that skips verification shows that
 * the server does work.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include "engine/net/WebRequest.h"
#include "engine/testing/World.h"
#include "tests/support/LoopbackServer.h"

namespace {

using engine::WebRequest;
using engine::WebRequestResult;

std::shared_ptr<WebRequest> RunToEnd(engine::testing::World& world, std::shared_ptr<WebRequest> request) {
    auto operation = request->SendWebRequest();
    // A function that returns a value can't use the ASSERT macros, so a timeout is recorded here
    // and the caller's checks still run.
    EXPECT_GE(testsupport::StepUntil(world, [&] { return operation->isDone(); }), 0) << request->url();
    return request;
}

TEST(TransferTest, ABinaryBodyArrivesWhole) {
    engine::testing::World world;
    testsupport::LoopbackServer server;
    std::string bytes;
    // 4096 bytes are 16 rounds of all 256 values, including zero bytes and line ends, so any
    // handling as C text would shorten or change the body.
    for (int i = 0; i < 4096; ++i) bytes.push_back(static_cast<char>(i % 256));
    server.server().Get("/bytes", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(bytes, "application/octet-stream");
    });
    auto request = RunToEnd(world, WebRequest::Get(server.url("/bytes")));
    EXPECT_EQ(request->result(), WebRequestResult::Success);
    ASSERT_EQ(request->data().size(), bytes.size());
    EXPECT_EQ(request->text(), bytes);
}

// A self-signed certificate for 127.0.0.1 that no trust store knows.
void WriteSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    // The certificate is valid from now for 3600 seconds, so a failure below can't come from its
    // dates.
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    // The issuer equals the subject and the signing key is the certificate's own, which makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes after every field is set, because the signature covers their contents.
    X509_sign(cert, key, EVP_sha256());
    FILE* certFile = std::fopen(certPath.c_str(), "wb");
    PEM_write_X509(certFile, cert);
    std::fclose(certFile);
    FILE* keyFile = std::fopen(keyPath.c_str(), "wb");
    // With no cipher and no passphrase the key is written unencrypted, so the server can load it
    // without a prompt.
    PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(keyFile);
    // The certificate holds its own reference to the key, so both are released here. The name
    // belongs to the certificate and must not be freed separately.
    X509_free(cert);
    EVP_PKEY_free(key);
}

TEST(TransferTest, AnUntrustedCertificateFailsTheRequest) {
    engine::testing::World world;
    const std::string cert = world.tempPath() + "/cert.pem";
    const std::string key = world.tempPath() + "/key.pem";
    WriteSelfSignedCertificate(cert, key);
    httplib::SSLServer server(cert.c_str(), key.c_str());
    ASSERT_TRUE(server.is_valid());
    server.set_keep_alive_max_count(1);
    server.Get("/", [](const httplib::Request&, httplib::Response& response) { response.set_content("secret", "text/plain"); });
    // The port is bound before the thread starts, so it is known here and can go into the address.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));

    auto request = RunToEnd(world, WebRequest::Get("https://127.0.0.1:" + std::to_string(port) + "/"));
    EXPECT_EQ(request->result(), WebRequestResult::ConnectionError);
    // The handshake fails before any reply is accepted, so none of the server's text may reach the
    // caller.
    EXPECT_TRUE(request->text().empty());
    EXPECT_FALSE(request->error().empty());
    // The server itself works for a client that skips verification: the
    // engine's failure is the missing trust.
    httplib::SSLClient unverified("127.0.0.1", port);
    unverified.enable_server_certificate_verification(false);
    auto reply = unverified.Get("/");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, "secret");
    // Stopping ends the listen call in the thread; without that the join would wait forever.
    server.stop();
    thread.join();
}

} // namespace
