// The operator's commands on the database: list the best players with their IDs, remove a
// player, rename one. Run on the machine beside the store, never reachable over HTTP.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace zkserver {

// args: --db ADDRESS and one command (list --top N | remove UID | rename UID NAME). Returns the
// exit status: 0 done, 1 no such player, 2 a bad command line or a store that does not open.
int runAdmin(const std::vector<std::string>& args, FILE* out, FILE* err);

}  // namespace zkserver
