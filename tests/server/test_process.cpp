// zirkalo-server as a program: the port it prints, the key read from its file and kept out
// of its output, HTTPS with a certificate, command lines it refuses (off loopback among them),
// the admin command, and its warning about a PostgreSQL that could lose submissions.
#include <gtest/gtest.h>

#include <fstream>

#include "ServerFixture.h"
#include "server/Options.h"

using namespace zktest;

namespace {

class ServerProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = store_.folder();
    keyFile_ = (folder_ / "key").string();
    std::ofstream(keyFile_) << "\n  " << kTestKey << " \t\n";
  }
  std::filesystem::path folder_;
  std::string keyFile_;
  FreshStore store_{StoreKind::Sqlite};
};

// The key reaches the server in a form body, in a query and as a path, and the output must show it
// in none of these cases.
TEST_F(ServerProcessTest, PrintsItsPortLogsEachRequestAndNeverTheKey) {
  ServerProcess server({"--port", "0", "--db", store_.address, "--key-file", keyFile_});
  const int port = server.waitForPort();
  ASSERT_GT(port, 0) << server.output();
  httplib::Client client("127.0.0.1", port);
  const char* type = "application/x-www-form-urlencoded";
  // The key in the file is surrounded by white space; the game sends it bare.
  auto res = client.Post("/games/highscores/submit-score.php", submission("ABCDEFGHK1", "BOB", "12"), type);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // This key differs from the right one only in its last two digits, so a comparison of the
  // beginning alone would not pass.
  res = client.Post("/games/highscores/submit-score.php", submission("ABCDEFGHK1", "BOB", "12", "zirkalo-test-key-20"), type);
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 403);
  EXPECT_EQ(res->body.find(kTestKey), std::string::npos);
  res = client.Get(std::string("/games/highscores/get-scores.php?id=29&k=") + kTestKey);
  ASSERT_TRUE(res);
  EXPECT_TRUE(res->body.starts_with("ABCDEFGHK1,BOB,12\n"));
  res = client.Get(std::string("/") + kTestKey);
  ASSERT_TRUE(res);

  // Stopping first joins the reader, so the output checked below is complete.
  EXPECT_EQ(server.stop(), 0);
  const std::string out = server.output();
  EXPECT_EQ(out.find(kTestKey), std::string::npos) << out;
  EXPECT_NE(out.find("POST /games/highscores/submit-score.php 200"), std::string::npos) << out;
  EXPECT_NE(out.find("POST /games/highscores/submit-score.php 403 23 error: wrong secretKey"), std::string::npos) << out;
  // The status follows the path directly although the request had a query, so the log line must
  // leave the query out, and with it the key.
  EXPECT_NE(out.find("GET /games/highscores/get-scores.php 200"), std::string::npos) << out;
}

TEST_F(ServerProcessTest, ServesHttpsWithTheGivenCertificate) {
  // The certificate is self-signed and names the loopback IP as a subject alternative name, which
  // the client checks against the host it connects to. With -nodes the key file has no passphrase.
  const std::string cert = (folder_ / "cert.pem").string(), key = (folder_ / "key.pem").string();
  const std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 "
                           "-addext subjectAltName=IP:127.0.0.1 -keyout " + key + " -out " + cert + " 2>/dev/null";
  ASSERT_EQ(std::system(make.c_str()), 0) << "openssl (Debian package openssl) is needed";
  ServerProcess server({"--port", "0", "--db", store_.address, "--key-file", keyFile_, "--cert", cert, "--tls-key", key});
  const int port = server.waitForPort();
  ASSERT_GT(port, 0) << server.output();
  EXPECT_NE(server.output().find("listening on https://127.0.0.1:"), std::string::npos);

  httplib::SSLClient client("127.0.0.1", port);
  // A self-signed certificate is its own issuer, so the client takes the same file as its
  // authority and can verify the server in full.
  client.set_ca_cert_path(cert.c_str());
  client.enable_server_certificate_verification(true);
  auto res = client.Get("/games/highscores/get-scores.php?id=29");
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  // Nothing was submitted to this store, so the table has its 25 lines even when it holds no
  // scores from players.
  EXPECT_EQ(tableLines(res->body).size(), 25u);

  // A plain HTTP request to the TLS port must get no HTTP response at all, which makes the result
  // false.
  httplib::Client plain("127.0.0.1", port);
  EXPECT_FALSE(plain.Get("/healthz"));
}

TEST_F(ServerProcessTest, RefusesBadCommandLinesAndKeyFiles) {
  const std::string empty = (folder_ / "empty").string();
  // This file can be read but holds only white space, so it tests a different refusal from the
  // absent file below.
  std::ofstream(empty) << " \n\t ";
  const std::string db = store_.address;
  struct Case {
    std::vector<std::string> args;
    const char* says;
  };
  // 70000 is above the highest port, 65535, and "8o" ends in a letter, so a number followed by
  // other characters must be refused too.
  const Case cases[] = {
      {{"--key-file", keyFile_}, "--db is required"},
      {{"--db", db}, "--key-file is required"},
      {{"--db", db, "--key-file", keyFile_, "--port", "70000"}, "--port takes a whole number"},
      {{"--db", db, "--key-file", keyFile_, "--port", "8o"}, "--port takes a whole number"},
      {{"--db", db, "--key-file", keyFile_, "--cert", "c.pem"}, "--cert and --tls-key go together"},
      {{"--db", db, "--key-file", keyFile_, "--colour", "red"}, "unknown flag --colour"},
      {{"--db", db, "--key-file"}, "--key-file needs a value"},
      {{"--db", db, "--key-file", empty}, "holds no key"},
      {{"--db", db, "--key-file", (folder_ / "absent").string()}, "cannot read the key file"},
      {{"--db", db, "--key-file", keyFile_, "--cert", "absent.pem", "--tls-key", "absent.pem", "--port", "0"},
       "cannot load the certificate"},
      {{"--db", (folder_ / "no" / "such" / "dir.db").string(), "--key-file", keyFile_, "--port", "0"}, "SQLite cannot open"},
  };
  for (const Case& c : cases) {
    ServerProcess server(c.args);
    EXPECT_EQ(server.waitForPort(), 0);
    // Status 2 marks a refusal by the program itself. A binary that could not be run would give
    // 127, and one ended by a signal -1.
    EXPECT_EQ(server.stop(), 2);
    EXPECT_NE(server.output().find(c.says), std::string::npos) << server.output();
  }
}

// Servers started together on an empty database: one makes the schema, the others wait for it.
TEST_F(ServerProcessTest, ServersStartedTogetherOnOneEmptyPostgresAllServe) {
  // Declared before the servers and so destroyed after them: the processes have stopped by the
  // time the database is dropped.
  FreshStore pg(StoreKind::Postgres);
  ZK_NEED_STORE(pg);
  // Held by pointer because a ServerProcess has a mutex and a thread using its address, so it
  // cannot be moved within the vector.
  std::vector<std::unique_ptr<ServerProcess>> servers;
  for (int i = 0; i < 4; ++i)
    servers.push_back(std::make_unique<ServerProcess>(
        std::vector<std::string>{"--port", "0", "--db", pg.address, "--key-file", keyFile_, "--db-connections", "2"}));
  // Waiting starts only once all four have been launched, so their start-ups can overlap on the
  // empty database.
  for (auto& server : servers) {
    const int port = server->waitForPort();
    ASSERT_GT(port, 0) << server->output();
    httplib::Client client("127.0.0.1", port);
    auto res = client.Get("/games/highscores/get-scores.php?id=29");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
  }
}

// Off loopback the built-in key (inside every copy of the game) and plain HTTP each need a flag.
TEST_F(ServerProcessTest, OffLoopbackTheBuiltInKeyAndPlainHttpNeedAFlag) {
  const std::string builtin = (folder_ / "builtin").string();
  std::ofstream(builtin) << zkserver::kBuiltinKey << "\n";
  const std::string db = store_.address;
  struct Case {
    std::vector<std::string> args;
    const char* says;  // nullptr: serves
  };
  const Case cases[] = {
      {{"--host", "0.0.0.0", "--key-file", builtin}, "built-in one"},
      {{"--host", "0.0.0.0", "--key-file", builtin, "--allow-builtin-key"}, "plain HTTP off loopback"},
      {{"--host", "0.0.0.0", "--key-file", keyFile_}, "plain HTTP off loopback"},
      {{"--host", "0.0.0.0", "--key-file", keyFile_, "--allow-plain-http"}, nullptr},
      {{"--host", "127.0.0.1", "--key-file", builtin}, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = c.args;
    args.insert(args.end(), {"--db", db, "--port", "0"});
    ServerProcess server(args);
    if (c.says) {
      EXPECT_EQ(server.waitForPort(), 0);
      EXPECT_EQ(server.stop(), 2);
      EXPECT_NE(server.output().find(c.says), std::string::npos) << server.output();
    } else {
      EXPECT_GT(server.waitForPort(), 0) << server.output();
      EXPECT_EQ(server.stop(), 0);
    }
  }
}

TEST_F(ServerProcessTest, TheAdminCommandListsRemovesAndRenamesOnEitherStore) {
  FreshStore pg(StoreKind::Postgres);
  ZK_NEED_STORE(pg);
  for (const std::string& db : {store_.address, pg.address}) {
    {
      auto store = zkserver::openStore(db, 1);
      for (auto [uid, count] : {std::pair{"AAA", 30}, {"BBB", 20}, {"CCC", 10}}) store->record({uid, uid, count, ""});
    }
    auto admin = [&](std::vector<std::string> command, int expectedStatus) {
      command.insert(command.begin(), {"admin", "--db", db});
      ServerProcess run(command);
      EXPECT_EQ(run.finish(), expectedStatus) << run.output();
      return run.output();
    };
    EXPECT_EQ(admin({"list", "--top", "2"}, 0), "1,AAA,AAA,30\n2,BBB,BBB,20\n");
    admin({"rename", "AAA", "FAIR NAME"}, 0);
    admin({"remove", "BBB"}, 0);
    EXPECT_EQ(admin({"list", "--top", "5"}, 0), "1,AAA,FAIR NAME,30\n2,CCC,CCC,10\n");
    EXPECT_NE(admin({"remove", "BBB"}, 1).find("no player BBB"), std::string::npos);
    EXPECT_NE(admin({"rename", "AAA", "<b>X</b>"}, 2).find("playerName"), std::string::npos);
    EXPECT_NE(admin({"remove", "A'B"}, 2).find("letters and digits"), std::string::npos);
    EXPECT_NE(admin({"list"}, 2).find("--top N"), std::string::npos);
    EXPECT_NE(admin({"drop"}, 2).find("unknown command"), std::string::npos);
  }
}

// A crash of PostgreSQL with synchronous_commit = off can lose submissions already answered:
// the server says so at start, and says nothing once the database commits synchronously.
TEST_F(ServerProcessTest, WarnsWhenPostgresCouldLoseAnsweredSubmissions) {
  FreshStore pg(StoreKind::Postgres);
  ZK_NEED_STORE(pg);
  auto startAndStop = [&] {
    ServerProcess server({"--port", "0", "--db", pg.address, "--key-file", keyFile_});
    EXPECT_GT(server.waitForPort(), 0) << server.output();
    server.stop();
    return server.output();
  };
  // The scratch cluster runs with synchronous_commit = off for speed.
  EXPECT_NE(startAndStop().find("warning: PostgreSQL runs with synchronous_commit = off"), std::string::npos);
  ASSERT_TRUE(pg.commitSynchronously());
  EXPECT_EQ(startAndStop().find("synchronous_commit"), std::string::npos);
}

}  // namespace
