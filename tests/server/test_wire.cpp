// The wire formats on their own: form bodies, names, counts, the submission's checks and
// statuses, and the 25-line table with its padding.
#include <gtest/gtest.h>

#include "server/Store.h"
#include "server/BoardRules.h"
#include "server/Wire.h"

using namespace zkserver;

// Rows with ok false must leave the optional empty and also fill the error text, so a caller has
// something to answer with. The field and value columns are unused for those rows.
TEST(ServerWire, FormBodiesDecodeOrAreRefused) {
  struct Case {
    const char* body;
    bool ok;
    const char* field;
    const char* value;
  };
  // Empty pairs between ampersands are skipped, and a key without an equals sign gets an empty
  // value, but a key given twice refuses the whole body. The last row shows that splitting comes
  // before decoding, at the first raw equals sign: a%3D=1 becomes key "a=" with value 1, while
  // a==2 becomes key "a" with value "=2". The keys differ, so this is no duplicate.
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
    // Must stop the test on a mismatch, because the branch below dereferences the optional.
    ASSERT_EQ(fields.has_value(), c.ok) << c.body;
    if (c.ok) {
      EXPECT_EQ(fields->at(c.field), c.value) << c.body;
    } else {
      EXPECT_FALSE(error.empty()) << c.body;
    }
  }
}

TEST(ServerWire, CountsAreNonNegativeDecimalIntegers) {
  // An empty optional equals no number, so these comparisons also prove that a value came back.
  // Leading zeros are accepted, and 2147483647 is the largest count.
  EXPECT_EQ(parseCount("0"), 0);
  EXPECT_EQ(parseCount("007"), 7);
  EXPECT_EQ(parseCount("2147483647"), 2147483647);
  // 2147483648 is one past the limit and 99999999999 does not fit 32 bits at all, so overflow has
  // to be refused rather than wrapped. Spaces, signs, hex and exponents are refused too, as the
  // whole text must be digits.
  for (const char* bad : {"", "-1", "+1", "1.5", " 1", "1 ", "2147483648", "99999999999", "0x10", "1e3"})
    EXPECT_FALSE(parseCount(bad).has_value()) << bad;
}

// Outer spaces are cut and inner ones kept. The length limit is 12 characters, not bytes, so the
// accented name of 15 bytes passes while 13 plain letters fail. Commas and line breaks are
// refused, which matters because formatTable separates its fields and lines with them.
TEST(ServerWire, NamesAreTrimmedAndCheckedByCharacter) {
  struct Case {
    const char* given;
    const char* kept;  // nullptr: refused
  };
  // Some literals are split in two, as in "\xC2\xA0" "B", because a hex escape takes in every hex
  // digit that follows it. Written as one literal, the B would become part of the escape.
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
      {"\xE5\xBC\xA0\xE4\xBC\x9F", "\xE5\xBC\xA0\xE4\xBC\x9F"},  // CJK letters are letters
      {"\xC2\xA0", nullptr},              // a no-break space alone: nothing visible
      {"A\xC2\xA0" "B", nullptr},          // passes for "A B"
      {"A\xE2\x80\x8B" "B", nullptr},      // zero-width space
      {"\xE2\x80\x8B", nullptr},
      {"\xEF\xBB\xBF" "BOB", nullptr},     // byte order mark
      {"\xE2\x80\xAE" "BOB", nullptr},     // right-to-left override
      {"A\xE2\x81\xA0" "B", nullptr},      // word joiner
      {"\xE3\x80\x80", nullptr},          // ideographic space
      {"\xE3\x85\xA4", nullptr},          // Hangul filler, drawn as nothing
      {"A\xEF\xB8\x8F", nullptr},         // a variation selector
      {"\xEE\x80\x80", nullptr},          // private use
      {"\xF3\xA0\x80\x81" "A", nullptr},  // a language tag
  };
  for (const Case& c : cases) {
    std::string error;
    const auto kept = normaliseName(c.given, error);
    if (c.kept) {
      // The error text goes into the failure message, and the assert guards the dereference on the
      // next line.
      ASSERT_TRUE(kept.has_value()) << c.given << ": " << error;
      EXPECT_EQ(*kept, c.kept);
    } else {
      EXPECT_FALSE(kept.has_value()) << c.given;
      EXPECT_FALSE(error.empty());
    }
  }
}

TEST(ServerWire, SubmissionChecksAnswerWithTheirStatus) {
  const std::string key = "zirkalo-local-key19";
  // Starts from a submission that passes, overwrites or adds the changed fields, then removes the
  // dropped ones. Each refused row below therefore has a single defect, and the order in which
  // checkSubmission tests several defects is not pinned here.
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
  // A wrong, empty or absent key gives 403, another game 404, and a bad or missing field 400. The
  // game id is compared as a number, so 029 matches 29, and pl may hold another value or be
  // absent. The install token may be left out, but once present it needs 16 to 64 characters: 15,
  // 65 and an empty one fail. The token with a hyphen has 17 characters, so its length is fine and
  // the hyphen is what refuses it.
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
      {fields({{"installToken", std::string(16, 'a')}}), 200},
      {fields({{"installToken", std::string(64, '7')}}), 200},
      {fields({{"installToken", std::string(15, 'a')}}), 400},
      {fields({{"installToken", std::string(65, 'a')}}), 400},
      {fields({{"installToken", "abcdefgh-ijklmnop"}}), 400},
      {fields({{"installToken", ""}}), 400},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const SubmissionCheck check = checkSubmission(cases[i].fields, key);
    EXPECT_EQ(check.status, cases[i].status) << "case " << i << ": " << check.error;
    // Error texts must not echo the key, whatever the status.
    EXPECT_EQ(check.error.find(key), std::string::npos);
  }
  // The padded name shows that the submission carries the normalised name, not the raw field.
  // Without a token the hash stays empty instead of becoming the hash of an empty string, and
  // judge relies on that to recognise a submission without a token.
  const SubmissionCheck good = checkSubmission(fields({{"playerName", " BOB "}}), key);
  EXPECT_EQ(good.submission.playerId, "ABCDEFGHK1");
  EXPECT_EQ(good.submission.name, "BOB");
  EXPECT_EQ(good.submission.strikes, 12);
  EXPECT_EQ(good.submission.tokenHash, "");
  // Only the token's hash is kept.
  EXPECT_EQ(sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const SubmissionCheck hashed = checkSubmission(fields({{"installToken", "0123456789abcdef"}}), key);
  EXPECT_EQ(hashed.submission.tokenHash, sha256Hex("0123456789abcdef"));
}

TEST(ServerWire, TableHasExactly25LinesBestFirst) {
  // With no entries, the table is still 25 filler lines, so a reader can count on the line count.
  EXPECT_EQ(formatTable({}), [] {
    std::string all;
    for (int i = 0; i < 25; ++i) all += "-,-,0\n";
    return all;
  }());

  std::vector<Entry> many;
  // Thirty entries with scores from 100 down to 71. The cut after 25 leaves P24 with 100 - 24 = 76
  // as the last line. The list goes in already sorted, so this checks the cut and not a sort.
  for (int i = 0; i < 30; ++i) many.push_back({"P" + std::to_string(i), "N" + std::to_string(i), 100 - i});
  const std::string body = formatTable(many);
  EXPECT_EQ(std::count(body.begin(), body.end(), '\n'), 25);
  EXPECT_TRUE(body.starts_with("P0,N0,100\nP1,N1,99\n"));
  EXPECT_TRUE(body.ends_with("P24,N24,76\n"));

  const std::string two = formatTable({{"A", "ANN", 3}, {"B", "BEN", 1}});
  EXPECT_TRUE(two.starts_with("A,ANN,3\nB,BEN,1\n-,-,0\n"));
  EXPECT_EQ(std::count(two.begin(), two.end(), '\n'), 25);
}

TEST(ServerWire, StoreAddressesLoseTheirPasswordsInTheLog) {
  EXPECT_EQ(redactAddress("/var/lib/zirkalo/scores.db"), "/var/lib/zirkalo/scores.db");
  // The user name stays and the password becomes three asterisks, whether it stands before the
  // host or in the query.
  EXPECT_EQ(redactAddress("postgresql://zk:s3cret@db:5432/zk"), "postgresql://zk:***@db:5432/zk");
  EXPECT_EQ(redactAddress("postgres://zk@db/zk?sslmode=require&password=s3cret&x=1"),
            "postgres://zk@db/zk?sslmode=require&password=***&x=1");
  // The colon here introduces a port, not a password, as no @ follows it.
  EXPECT_EQ(redactAddress("postgresql://db:5432/zk"), "postgresql://db:5432/zk");
}

TEST(ServerBoardRules, ARiseIsOneGamesWorthOrWhatTheTimeSinceTheLastRiseAllows) {
  // The time is passed to judge as an argument, so a fixed value keeps the cases independent of
  // the real clock.
  const std::int64_t now = 1'800'000'000;
  auto sub = [](std::int64_t strikes, std::string token = "") { return Submission{"P1", "BOB", strikes, token}; };
  // A negative secondsAgo puts the last rise in the future, which the clock case at the end uses.
  auto stored = [&](std::int64_t strikes, std::int64_t secondsAgo, std::string token = "") {
    return std::optional<StoredPlayer>(StoredPlayer{strikes, token, now - secondsAgo});
  };
  struct Case {
    std::optional<StoredPlayer> before;
    Submission s;
    Recorded expected;
  };
  // The allowed rise is the larger of one game's worth and the time's worth, not their sum. A week
  // is 604800 s, and 604800 * 2 / 7 = 172800 strikes, so from 100 a total of 172900 is stored and
  // 172901 refused. The install check comes before the score check: a lower score from another
  // install answers OtherInstall, not Unchanged. A player stored without a token accepts a
  // submission that brings one.
  const Case cases[] = {
      {std::nullopt, sub(0), Recorded::Stored},
      {std::nullopt, sub(kMostStrikesInAGame), Recorded::Stored},
      {std::nullopt, sub(kMostStrikesInAGame + 1), Recorded::RiseTooLarge},
      {stored(100, 0), sub(100 + kMostStrikesInAGame), Recorded::Stored},
      {stored(100, 0), sub(101 + kMostStrikesInAGame), Recorded::RiseTooLarge},
      {stored(100, 0), sub(100), Recorded::Unchanged},
      {stored(100, 0), sub(3), Recorded::Unchanged},
      // A week away: one strike per 3.5 s of it at most.
      {stored(100, 7 * 86400), sub(100 + 7 * 86400 * 2 / 7), Recorded::Stored},
      {stored(100, 7 * 86400), sub(101 + 7 * 86400 * 2 / 7), Recorded::RiseTooLarge},
      {stored(10, 0, "H1"), sub(11, "H1"), Recorded::Stored},
      {stored(10, 0, "H1"), sub(11, "H2"), Recorded::OtherInstall},
      {stored(10, 0, "H1"), sub(11), Recorded::OtherInstall},
      {stored(10, 0, "H1"), sub(5), Recorded::OtherInstall},
      {stored(10, 0), sub(11, "H2"), Recorded::Stored},
      // A clock that went back counts no time as passed.
      {stored(10, -3600), sub(10 + kMostStrikesInAGame + 1), Recorded::RiseTooLarge},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(judge(cases[i].before, cases[i].s, now), cases[i].expected) << "case " << i;
}
