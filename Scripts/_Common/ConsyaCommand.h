// ConsyaCommand: how the developer console reads a command line, apart from running it.
#pragma once
#include <string>

// A line holding "ppd" (tested case-sensitively, before anything else) names a preference
// key to delete: the line without every "ppd", trimmed. Any other line is lowered, its switch
// value is false when it holds "false" or "-", and its command word is what is left once every
// " ", then "false", then "-", then "+" is removed.
struct ConsyaCommand {
  bool deleteKey = false;
  std::string key;
  std::string word;
  bool value = true;

  static ConsyaCommand Parse(const std::string& typed);
};
