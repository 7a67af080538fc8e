// SceneFormat: a JSON reader that keeps each scalar's text, and the printer over its tree.
#include "tools/scene-format/SceneFormat.h"

#include <cctype>
#include <vector>

namespace scene_format {

namespace {

// For an object, keys[i] belongs to items[i], so the two vectors must grow together; an array
// leaves keys empty and a scalar uses only text. Vectors keep the members in written order, and a
// repeated key stays as two entries.
struct Node {
  enum class Kind { Scalar, Array, Object } kind = Kind::Scalar;
  std::string text;                 // a scalar as written
  std::vector<std::string> keys;    // an object's keys as written, quotes included
  std::vector<Node> items;
};

// A scene is a few dozen levels deep; deeper input is refused rather than recursed into.
constexpr int kMaxDepth = 256;

// Recursive descent over one cursor, at_, which each method moves past what it accepted. On
// failure why_ holds the reason and at_ stays where reading stopped, which is how document() can
// report an offset. The reader only views the text, so the text must outlive it.
class Reader {
 public:
  explicit Reader(std::string_view s) : s_(s) {}

  bool document(Node& out, std::string& error) {
    if (!value(out, 0)) {
      error = "offset " + std::to_string(at_) + ": " + why_;
      return false;
    }
    // Only white space may follow the value: "{} x" fails at offset 3.
    skipSpace();
    if (at_ != s_.size()) {
      error = "offset " + std::to_string(at_) + ": text after the value";
      return false;
    }
    return true;
  }

 private:
  std::string_view s_;
  std::size_t at_ = 0;
  std::string why_;

  bool fail(const char* why) {
    why_ = why;
    return false;
  }
  void skipSpace() {
    while (at_ < s_.size() && (s_[at_] == ' ' || s_[at_] == '\t' || s_[at_] == '\n' || s_[at_] == '\r')) ++at_;
  }
  // Skips white space even when the character is not there, and sets no reason, so callers can use
  // it to test for an optional comma or add their own message.
  bool take(char c) {
    skipSpace();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  // Expects the cursor on the opening quote. Escapes are checked but not decoded, since the text
  // is copied out with its quotes exactly as written.
  bool string(std::string& out) {
    const std::size_t start = at_;
    ++at_;  // the opening quote
    while (at_ < s_.size() && s_[at_] != '"') {
      // Unsigned, because UTF-8 bytes of 0x80 and up could be negative as plain char and be
      // mistaken for control characters.
      const unsigned char c = static_cast<unsigned char>(s_[at_]);
      if (c < 0x20) return fail("control character in a string");
      if (c == '\\') {
        // A backslash at the very end leaves the loop with the cursor at the end, so it is
        // reported as an unterminated string.
        if (++at_ >= s_.size()) break;
        const char e = s_[at_];
        if (e == 'u') {
          for (int i = 1; i <= 4; ++i)
            if (at_ + i >= s_.size() || !std::isxdigit(static_cast<unsigned char>(s_[at_ + i])))
              return fail("bad \\u escape");
          // Moves from the 'u' to the last hex digit; the shared step below then passes it.
          at_ += 4;
        } else if (std::string_view("\"\\/bfnrt").find(e) == std::string_view::npos) {
          return fail("bad escape");
        }
      }
      ++at_;
    }
    if (at_ >= s_.size()) return fail("unterminated string");
    ++at_;
    out.assign(s_.substr(start, at_ - start));
    return true;
  }

  bool digits() {
    const std::size_t start = at_;
    while (at_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[at_]))) ++at_;
    return at_ > start;
  }

  bool number(std::string& out) {
    const std::size_t start = at_;
    if (s_[at_] == '-') ++at_;
    // A leading zero stands alone: for "01" the number ends after the 0, and the caller rejects
    // the 1 that is left.
    if (at_ < s_.size() && s_[at_] == '0') {
      ++at_;
    } else if (!digits()) {
      return fail("bad number");
    }
    if (at_ < s_.size() && s_[at_] == '.') {
      ++at_;
      if (!digits()) return fail("bad number");
    }
    if (at_ < s_.size() && (s_[at_] == 'e' || s_[at_] == 'E')) {
      ++at_;
      if (at_ < s_.size() && (s_[at_] == '+' || s_[at_] == '-')) ++at_;
      if (!digits()) return fail("bad number");
    }
    out.assign(s_.substr(start, at_ - start));
    return true;
  }

  // Matches only the start of the remaining text, so "nullx" yields null and the x is left for the
  // caller to refuse.
  bool word(std::string& out) {
    for (const std::string_view w : {"true", "false", "null"})
      if (s_.substr(at_, w.size()) == w) {
        out.assign(w);
        at_ += w.size();
        return true;
      }
    return fail("unexpected character");
  }

  bool value(Node& out, int depth) {
    // The root is at depth 0, so a value at depth 256 is still read. The limit also bounds the
    // recursion of the printing functions, which walk the same tree.
    if (depth > kMaxDepth) return fail("nested too deep");
    skipSpace();
    if (at_ >= s_.size()) return fail("unexpected end");
    const char c = s_[at_];
    if (c == '{' || c == '[') {
      ++at_;
      const bool object = c == '{';
      out.kind = object ? Node::Kind::Object : Node::Kind::Array;
      // Empty brackets are settled before the loop, so after a comma another member is required
      // and "[1,]" fails.
      if (take(object ? '}' : ']')) return true;
      do {
        if (object) {
          skipSpace();
          std::string key;
          if (at_ >= s_.size() || s_[at_] != '"') return fail("expected a key");
          if (!string(key)) return false;
          if (!take(':')) return fail("expected ':'");
          out.keys.push_back(std::move(key));
        }
        out.items.emplace_back();
        // The reference into items stays valid during the call, because the nested call adds only
        // to the child's own vectors.
        if (!value(out.items.back(), depth + 1)) return false;
      } while (take(','));
      return take(object ? '}' : ']') || fail(object ? "expected ',' or '}'" : "expected ',' or ']'");
    }
    if (c == '"') return string(out.text);
    if (c == '-' || std::isdigit(static_cast<unsigned char>(c))) return number(out.text);
    return word(out.text);
  }
};

// The node on one line.
std::string inline_(const Node& n) {
  if (n.kind == Node::Kind::Scalar) return n.text;
  const bool object = n.kind == Node::Kind::Object;
  std::string out(1, object ? '{' : '[');
  for (std::size_t i = 0; i < n.items.size(); ++i) {
    if (i) out += ", ";
    if (object) out += n.keys[i] + ": ";
    out += inline_(n.items[i]);
  }
  out += object ? '}' : ']';
  return out;
}

// `lead` columns are taken on the node's first line (indent and key), `tail` after it (a comma).
void print(const Node& n, int indent, std::size_t lead, std::size_t tail, std::string& out) {
  const std::string one = inline_(n);
  // A scalar or empty container cannot be split, so it is printed even when too wide. Otherwise
  // lead, text and tail must fit together: after two spaces, a five-character key and ": ", lead
  // is 9, and with a comma to follow, 110 characters remain of the 120. Widths are counted in
  // bytes.
  if (n.kind == Node::Kind::Scalar || n.items.empty() || lead + one.size() + tail <= static_cast<std::size_t>(kWidth)) {
    out += one;
    return;
  }
  const bool object = n.kind == Node::Kind::Object;
  const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
  out += object ? "{\n" : "[\n";
  for (std::size_t i = 0; i < n.items.size(); ++i) {
    out += pad;
    std::size_t itemLead = pad.size();
    if (object) {
      out += n.keys[i] + ": ";
      itemLead += n.keys[i].size() + 2;
    }
    const bool last = i + 1 == n.items.size();
    // The indent and key are already in the output, so they are passed only as used width; the
    // comma is added afterwards but reserved here.
    print(n.items[i], indent + 2, itemLead, last ? 0 : 1, out);
    out += last ? "\n" : ",\n";
  }
  // No newline follows the closing bracket, because the caller may still have to put a comma after
  // it.
  out += std::string(static_cast<std::size_t>(indent), ' ') + (object ? '}' : ']');
}

}  // namespace

// Builds the whole tree before printing, so bad input yields no partial output. The layout depends
// only on the tree, never on the white space that was read, which is why a second pass changes
// nothing.
std::optional<std::string> format(std::string_view text, std::string& error) {
  Node root;
  if (!Reader(text).document(root, error)) return std::nullopt;
  std::string out;
  print(root, 0, 0, 0, out);
  out += '\n';
  return out;
}

}  // namespace scene_format
