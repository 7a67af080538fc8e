// LoopbackServer: an HTTP or HTTPS server on 127.0.0.1 and a free port, run on its own thread
// for one test; TestCertificate makes it a certificate at test time with openssl.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

// A self-signed certificate for 127.0.0.1 and localhost, in a folder removed afterwards.
struct TestCertificate {
  TestCertificate() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zk-cert-XXXXXX").string();
    dir = mkdtemp(tmpl.data()) ? tmpl : "";
    cert = dir + "/cert.pem";
    key = dir + "/key.pem";
    const std::string cmd =
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 2"
        " -subj /CN=127.0.0.1 -addext subjectAltName=IP:127.0.0.1,DNS:localhost"
        " -keyout " + key + " -out " + cert + " >/dev/null 2>&1";
    ok = !dir.empty() && std::system(cmd.c_str()) == 0;
  }
  ~TestCertificate() {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string dir, cert, key;
  bool ok = false;
};

class LoopbackServer {
 public:
  // Plain HTTP; with a certificate, HTTPS.
  explicit LoopbackServer(const TestCertificate* tls = nullptr) {
    if (tls)
      server_ = std::make_unique<httplib::SSLServer>(tls->cert.c_str(), tls->key.c_str());
    else
      server_ = std::make_unique<httplib::Server>();
    scheme_ = tls ? "https" : "http";
    // A connection kept open for the next request would hold stop() up for seconds.
    server_->set_keep_alive_max_count(1);
  }
  ~LoopbackServer() { stop(); }

  httplib::Server& routes() { return *server_; }

  // Starts listening; call after the routes are set.
  void start() {
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // stop() only ends a server that runs: wait until it does.
    while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  void stop() {
    if (!thread_.joinable()) return;
    server_->stop();
    thread_.join();
  }
  std::string url() const { return scheme_ + "://127.0.0.1:" + std::to_string(port_); }
  int port() const { return port_; }

 private:
  std::unique_ptr<httplib::Server> server_;
  std::string scheme_;
  std::thread thread_;
  int port_ = 0;
};
