// JsonNesting: how deeply a JSON text nests, measured before it is parsed. The JSON library
// parses without recursion but copies, compares and writes values recursively, so a file nested
// a million levels deep would overflow the stack long after it was accepted.
#pragma once
#include <string_view>

namespace eng::json {

// True when no array or object in `text` lies more than `maxDepth` levels deep. Brackets
// inside strings do not count; the text need not be valid JSON.
bool nestingWithin(std::string_view text, int maxDepth);

}  // namespace eng::json
