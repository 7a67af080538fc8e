// The wire formats on their own: form bodies, names, counts, the submission's checks and
// statuses, and the 25-line table with its padding.
#include <gtest/gtest.h>

#include "server/Store.h"
#include "server/Wire.h"

using namespace zkserver;

TEST(ServerWire, FormBodiesDecodeOrAreRefused) {
  struct Case {
    const char* body;
    bool ok;
    const char* field;
    const char* value;
  };
  // Empty parts between ampersands are skipped, and a name without an equals sign has an empty
  // value. The last row shows the order of work: splitting at the first equals sign comes before
  // decoding. Decoded first, both names would be "a" and the body would be refused as a duplicate.
  const Case cases[] = {
      {"a=1&b=2", true, "b", "2"},
      {"playerName=Bob+Smith%21", true, "playerName", "Bob Smith!"},
      {"a=%E2%82%AC", true, "a", "\xE2\x82\xAC"},
      {"&&a=&", true, "a", ""},
      {"a", true, "a", ""},
      {"a=%zz", false, "", ""},
      {"a=%4", false, "", ""},
      {"a=%", false, "", ""},
      {"a=1&a=2", false, "", ""},
      {"a%3D=1&a==2", true, "a=", "1"},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto fields = parseForm(c.body, error);
    ASSERT_EQ(fields.has_value(), c.ok) << c.body;
    if (c.ok) {
      EXPECT_EQ(fields->at(c.field), c.value) << c.body;
    } else {
      // A refusal must give its reason; an empty optional alone is not enough.
      EXPECT_FALSE(error.empty()) << c.body;
    }
  }
}

// The largest count is that of a 32-bit signed integer: 2147483647 passes and one more is refused,
// not wrapped around. Leading zeros are accepted, but signs, spaces, fractions, hexadecimal and
// exponents are not, so the whole text has to be digits.
TEST(ServerWire, CountsAreNonNegativeDecimalIntegers) {
  EXPECT_EQ(parseCount("0"), 0);
  EXPECT_EQ(parseCount("007"), 7);
  EXPECT_EQ(parseCount("2147483647"), 2147483647);
  for (const char* bad : {"", "-1", "+1", "1.5", " 1", "1 ", "2147483648", "99999999999", "0x10", "1e3"})
    EXPECT_FALSE(parseCount(bad).has_value()) << bad;
}

TEST(ServerWire, NamesAreTrimmedAndCheckedByCharacter) {
  struct Case {
    const char* given;
    const char* kept;  // nullptr: refused
  };
  // The limit is 12 characters after trimming, counted as characters and not as bytes. Trimming
  // comes before the check for an empty name, so three spaces are refused too. A comma would split
  // a table line into a fourth field. The name with the angle brackets is just 10 characters long,
  // so its characters are what refuses it.
  const Case cases[] = {
      {"BOB", "BOB"},
      {"  ANNA K  ", "ANNA K"},
      {"ABCDEFGHIJKL", "ABCDEFGHIJKL"},
      {"\xC3\x89LODIE \xC3\x89L\xC3\x89NA", "\xC3\x89LODIE \xC3\x89L\xC3\x89NA"},  // 12 characters, 15 bytes
      {"O'BRIEN--", "O'BRIEN--"},
      {"", nullptr},
      {"   ", nullptr},
      {"ABCDEFGHIJKLM", nullptr},
      {"A,B", nullptr},
      {"<size=90>X", nullptr},
      {"A\nB", nullptr},
      {"A\tB", nullptr},
      {"A\x7F", nullptr},
      {"A\xC2\x85", nullptr},      // a C1 control (next line)
      {"\xC0\xAF", nullptr},       // an overlong slash
      {"\xED\xA0\x80", nullptr},   // a lone surrogate
      {"AB\xE2\x82", nullptr},     // cut short
      {"\xFF", nullptr},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto kept = normaliseName(c.given, error);
    if (c.kept) {
      ASSERT_TRUE(kept.has_value()) << c.given << ": " << error;
      // Compares the kept text and not just acceptance, so a change to spaces inside a name or to
      // accented letters would show.
      EXPECT_EQ(*kept, c.kept);
    } else {
      EXPECT_FALSE(kept.has_value()) << c.given;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ServerWire, SubmissionChecksAnswerWithTheirStatus) {
  const std::string key = "zirkalo-local-key19";
  // Starts from a submission that passes, then sets the changed fields and removes the dropped
  // ones. A case thus differs from a good submission just where it says so, and its status belongs
  // to that difference.
  auto fields = [&](std::initializer_list<std::pair<const std::string, std::string>> changes,
                    std::initializer_list<std::string> dropped = {}) {
    FormFields f{{"secretKey", key}, {"playerName", "BOB"}, {"gameScore", "12"},
                 {"gameId", "29"},   {"uid", "ABCDEFGHK1"}, {"pl", "2"}};
    for (const auto& [name, value] : changes) f[name] = value;
    for (const auto& name : dropped) f.erase(name);
    return f;
  };
  struct Case {
    FormFields fields;
    int status;
  };
  // The wrong keys include one a character shorter and one a character longer than the real one,
  // so a comparison that stops at the shorter length would fail here. The game id is compared as a
  // number, which lets 029 through, and pl may have another value or be absent. An id of 33
  // characters is too long.
  const Case cases[] = {
      {fields({}), 200},
      {fields({{"pl", "7"}}), 200},
      {fields({}, {"pl"}), 200},
      {fields({{"secretKey", "zirkalo-local-key1"}}), 403},
      {fields({{"secretKey", "zirkalo-local-key20"}}), 403},
      {fields({{"secretKey", ""}}), 403},
      {fields({}, {"secretKey"}), 403},
      {fields({{"gameId", "30"}}), 404},
      {fields({{"gameId", "029"}}), 200},
      {fields({}, {"gameId"}), 400},
      {fields({{"uid", ""}}), 400},
      {fields({{"uid", "ABC DEF"}}), 400},
      {fields({{"uid", "1' OR '1'='1"}}), 400},
      {fields({{"uid", std::string(33, 'A')}}), 400},
      {fields({}, {"uid"}), 400},
      {fields({{"playerName", "ABCDEFGHIJKLM"}}), 400},
      {fields({}, {"playerName"}), 400},
      {fields({{"gameScore", "-3"}}), 400},
      {fields({{"gameScore", "twelve"}}), 400},
      {fields({}, {"gameScore"}), 400},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const SubmissionCheck check = checkSubmission(cases[i].fields, key);
    EXPECT_EQ(check.status, cases[i].status) << "case " << i << ": " << check.error;
    // Checked for the passing cases as well as the refused ones: an error text must not repeat the
    // key, whatever was sent.
    EXPECT_EQ(check.error.find(key), std::string::npos);
  }
  // The check also hands back the cleaned values: the name without its outer spaces and the count
  // "12" as the number 12. Callers should use these rather than the raw fields.
  const SubmissionCheck good = checkSubmission(fields({{"playerName", " BOB "}}), key);
  EXPECT_EQ(good.submission.playerId, "ABCDEFGHK1");
  EXPECT_EQ(good.submission.name, "BOB");
  EXPECT_EQ(good.submission.strikes, 12);
}

TEST(ServerWire, TableHasExactly25LinesBestFirst) {
  // The function is called on the spot to build the expected text: 25 padding lines, each ending
  // in a newline, the last one too.
  EXPECT_EQ(formatTable({}), [] {
    std::string all;
    for (int i = 0; i < 25; ++i) all += "-,-,0\n";
    return all;
  }());

  std::vector<Entry> many;
  // Entries are given best first with counts from 100 down, so the 25th line is entry 24 with 100
  // - 24 = 76, and entries 25 to 29 are cut off.
  for (int i = 0; i < 30; ++i) many.push_back({"P" + std::to_string(i), "N" + std::to_string(i), 100 - i});
  const std::string body = formatTable(many);
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 25);
  EXPECT_TRUE(body.starts_with("P0,N0,100\nP1,N1,99\n"));
  EXPECT_TRUE(body.ends_with("P24,N24,76\n"));

  // Two entries are followed by 23 lines of padding, which keeps the total at 25.
  const std::string two = formatTable({{"A", "ANN", 3}, {"B", "BEN", 1}});
  EXPECT_TRUE(two.starts_with("A,ANN,3\nB,BEN,1\n-,-,0\n"));
  EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 25);
}

// A password can stand after the user name or in the query, and both places are masked while the
// rest stays readable. In the last address the colon belongs to the port, since no user part comes
// before the host, so nothing may be masked. A file path passes through unchanged.
TEST(ServerWire, StoreAddressesLoseTheirPasswordsInTheLog) {
  EXPECT_EQ(redactAddress("/var/lib/zirkalo/scores.db"), "/var/lib/zirkalo/scores.db");
  EXPECT_EQ(redactAddress("postgresql://zk:s3cret@db:5432/zk"), "postgresql://zk:***@db:5432/zk");
  EXPECT_EQ(redactAddress("postgres://zk@db/zk?sslmode=require&password=s3cret&x=1"),
            "postgres://zk@db/zk?sslmode=require&password=***&x=1");
  EXPECT_EQ(redactAddress("postgresql://db:5432/zk"), "postgresql://db:5432/zk");
}
