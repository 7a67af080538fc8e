// Fuzz target: label rich text. Parsing any text never crashes, the runs hold exactly the text
// the player reads, and runs written back as tags parse again to the same runs.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/text/RichText.h"
#include "fuzz/FuzzCheck.h"

namespace {

std::string hexColor(const glm::vec4& c) {
  char out[10];
  std::snprintf(out, sizeof out, "#%02X%02X%02X%02X", int(std::lround(c.r * 255)), int(std::lround(c.g * 255)),
                int(std::lround(c.b * 255)), int(std::lround(c.a * 255)));
  return out;
}

std::string sizeText(float size) {
  char out[32];
  const auto res = std::to_chars(out, out + sizeof out, size);
  return std::string(out, res.ptr);
}

// Each run as its own fully tagged span.
std::string markup(const std::vector<eng::TextRun>& runs) {
  std::string out;
  for (const auto& r : runs) {
    out += "<size=" + sizeText(r.style.size) + "><color=" + hexColor(r.style.color) + ">";
    if (r.style.bold) out += "<b>";
    if (r.style.italic) out += "<i>";
    out += r.text;
    if (r.style.italic) out += "</i>";
    if (r.style.bold) out += "</b>";
    out += "</color></size>";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto runs = eng::parseRichText(text);
  std::string plain;
  for (const auto& r : runs) {
    ZK_FUZZ_CHECK(!r.text.empty());
    plain += r.text;
  }
  ZK_FUZZ_CHECK(plain == eng::stripTags(text));
  ZK_FUZZ_CHECK(plain.size() <= text.size());
  // A '<' in the plain text could start a tag once the runs are re-tagged: there is no escape.
  if (plain.find('<') != std::string::npos) return 0;
  ZK_FUZZ_CHECK(eng::parseRichText(markup(runs)) == runs);
  return 0;
}
