// Label markup: what the player sees of tagged, mistyped and half-closed texts, and UTF-8.
#include <gtest/gtest.h>

#include "engine/text/RichText.h"
#include "engine/text/Utf8.h"

using namespace eng;

namespace {

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};

// The defaults are the plain look that parsing starts from, so a table row spells out only what
// its tags change; a run equal to style(20) has no tag in force.
TextRunStyle style(float size, glm::vec4 color = kWhite, bool bold = false, bool italic = false) {
  return {size, color, bold, italic};
}

// One row of the table: the name becomes the last part of the test's name, so it has to be unique
// and made of letters and digits, and runs lists the expected pieces in text order.
struct ParseCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
};

// googletest prints the case by this, so ctest names it by its name and not by its bytes.
void PrintTo(const ParseCase& c, std::ostream* os) { *os << c.name; }

class RichTextParse : public testing::TestWithParam<ParseCase> {};

TEST_P(RichTextParse, GivesTheseRuns) {
  const auto& c = GetParam();
  const auto runs = parseRichText(c.text, style(20.0f));
  // This stops the test on a wrong count, because the loop below uses the same index in both
  // lists.
  ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
  for (size_t i = 0; i < runs.size(); ++i) {
    EXPECT_EQ(runs[i].text, c.runs[i].text) << c.text << " run " << i;
    EXPECT_EQ(runs[i].style.size, c.runs[i].style.size) << c.text << " run " << i;
    EXPECT_EQ(runs[i].style.bold, c.runs[i].style.bold) << c.text << " run " << i;
    EXPECT_EQ(runs[i].style.italic, c.runs[i].style.italic) << c.text << " run " << i;
    for (int k = 0; k < 4; ++k)
      EXPECT_NEAR(runs[i].style.color[k], c.runs[i].style.color[k], 1e-3f) << c.text << " run " << i;
  }
}

const glm::vec4 kHalfRed{1.0f, 0.0f, 0.0f, 128 / 255.0f};
const glm::vec4 kConsoleRed{1.0f, 0x2D / 255.0f, 0x2D / 255.0f, 1.0f};

// A tag that cannot be read or matched stays in the text and joins the run around it. In
// CrossedCloseIsText the </b> arrives while <i> is innermost, so it is shown as text; </i> then
// closes the italic, and no empty run follows. In BadSizeIsText the </size> is text too, since the
// rejected <size=big> opened nothing for it to close.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParse,
    testing::Values(
        ParseCase{"Empty", "", {}},
        ParseCase{"Plain", "STRIKE", {{"STRIKE", style(20)}}},
        ParseCase{"ConsoleReply", "<color=#FF2D2DFF>Unknown Command!</color>",
                  {{"Unknown Command!", style(20, kConsoleRed)}}},
        ParseCase{"NestedSizeAndColor", "A<size=18>B<color=red>C</color>D</size>E",
                  {{"A", style(20)}, {"B", style(18)}, {"C", style(18, kRed)}, {"D", style(18)}, {"E", style(20)}}},
        ParseCase{"ShortHex", "<color=#F00>X</color>", {{"X", style(20, kRed)}}},
        ParseCase{"HexWithAlpha", "<color=#FF000080>X</color>", {{"X", style(20, kHalfRed)}}},
        ParseCase{"SixDigitHexIsOpaque", "<color=#ff0000>X</color>", {{"X", style(20, kRed)}}},
        ParseCase{"QuotedNameAnyCase", "<COLOR=\"Red\">X</color>", {{"X", style(20, kRed)}}},
        ParseCase{"BoldItalic", "<b>B<i>BI</i></b>",
                  {{"B", style(20, kWhite, true)}, {"BI", style(20, kWhite, true, true)}}},
        ParseCase{"UnknownTagIsText", "<u>X</u>", {{"<u>X</u>", style(20)}}},
        ParseCase{"BadColourIsText", "<color=#GG0000>X</color>", {{"<color=#GG0000>X</color>", style(20)}}},
        ParseCase{"FiveDigitHexIsText", "<color=#12345>X", {{"<color=#12345>X", style(20)}}},
        ParseCase{"BadSizeIsText", "<size=big>X</size><size=0>Y", {{"<size=big>X</size><size=0>Y", style(20)}}},
        ParseCase{"UnterminatedTagIsText", "A <size=18 B", {{"A <size=18 B", style(20)}}},
        ParseCase{"LessThanBeforeTag", "1<2 <b>X</b>", {{"1<2 ", style(20)}, {"X", style(20, kWhite, true)}}},
        ParseCase{"StrayCloseIsText", "</b>X", {{"</b>X", style(20)}}},
        ParseCase{"CrossedCloseIsText", "<b><i>X</b></i>",
                  {{"X</b>", style(20, kWhite, true, true)}}},
        ParseCase{"UnclosedRunsToTheEnd", "<size=30><color=yellow>GAME OVER",
                  {{"GAME OVER", style(30, {1.0f, 1.0f, 0.0f, 1.0f})}}},
        ParseCase{"EmptyTag", "<>X", {{"<>X", style(20)}}}),
    [](const testing::TestParamInfo<ParseCase>& info) { return std::string(info.param.name); });

TEST(RichText, StripTagsKeepsWhatIsShown) {
  EXPECT_EQ(stripTags("<size=18>SELECT BALL [ <color=#FFFFFF>ONE</color> ]</size>"), "SELECT BALL [ ONE ]");
  // Stripping follows the parser's rules: the unknown <u> pair stays, while <b> goes although it
  // is never closed.
  EXPECT_EQ(stripTags("<u>A</u> <b>B"), "<u>A</u> B");
  EXPECT_EQ(stripTags(""), "");
}

TEST(RichText, NamedColoursCoverTheCommonOnes) {
  for (const char* name : {"red", "white", "black", "yellow", "green", "blue", "orange", "grey", "cyan"})
    EXPECT_TRUE(parseColor(name).has_value()) << name;
  // The whole name has to match, so starting with "red" is not enough.
  EXPECT_FALSE(parseColor("reddish").has_value());
  EXPECT_FALSE(parseColor("#").has_value());
  const auto orange = parseColor("orange");
  EXPECT_NEAR(orange->g, 165 / 255.0f, 1e-4f);
}

// The "\x80" "A" literal below is written in two parts because a hex escape takes in every hex
// digit after it, and A is one.
TEST(Utf8, DecodesAndReplacesDamage) {
  // One character of each encoded length, from one byte to four.
  EXPECT_EQ(decodeUtf8("A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8E\xB3"), U"A\u00E9\u20AC\U0001F3B3");
  // A lone continuation byte, a truncated sequence at the end, an overlong "/" and a surrogate.
  EXPECT_EQ(decodeUtf8("\x80" "A"), U"\uFFFDA");
  // The two bytes of the cut-off sequence give one replacement character together, not one each.
  EXPECT_EQ(decodeUtf8("A\xE2\x82"), U"A\uFFFD");
  EXPECT_EQ(decodeUtf8("\xC0\xAF"), U"\uFFFD");
  // These three bytes would spell U+D800, half of a surrogate pair, which UTF-8 does not allow.
  EXPECT_EQ(decodeUtf8("\xED\xA0\x80"), U"\uFFFD");
  // The round trip again takes one character of each length, so every branch of the byte count is
  // passed in both directions.
  const std::u32string all = U"Z\u00DF\u4E2D\U0001F3B3";
  EXPECT_EQ(decodeUtf8(encodeUtf8(all)), all);
}

}  // namespace
