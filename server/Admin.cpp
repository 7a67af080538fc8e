// The operator's commands: see Admin.h.
#include "server/Admin.h"

#include <charconv>

#include "server/Options.h"
#include "server/Store.h"
#include "server/Wire.h"

namespace zkserver {

// Checks the whole command line first, then opens the store and carries out one command on it.
// Each check that fails goes through the usage lambda, which prints the reason and returns 2, so a
// bad command never touches the database. Results go to out and complaints to err; a StoreError
// thrown while opening or working also ends in 2.
int runAdmin(const std::vector<std::string>& args, FILE* out, FILE* err) {
  auto usage = [&](const std::string& why) {
    std::fprintf(err, "zirkalo-server admin: %s\n%s", why.c_str(), kUsage);
    return 2;
  };
  std::string db;
  std::vector<std::string> command;
  for (std::size_t i = 0; i < args.size(); ++i) {
    // The option may stand before or after the command, and the last one given wins. A trailing
    // --db with no value lands among the command words.
    if (args[i] == "--db" && i + 1 < args.size()) db = args[++i];
    else command.push_back(args[i]);
  }
  if (db.empty()) return usage("--db is required");
  if (command.empty()) return usage("no command");

  int top = 0;
  std::string name;
  const std::string& verb = command[0];
  if (verb == "list") {
    const std::string n = command.size() == 3 && command[1] == "--top" ? command[2] : "";
    // The end check below refuses trailing text: 10x parses as 10 but stops before the x.
    const auto [end, ec] = std::from_chars(n.data(), n.data() + n.size(), top);
    if (n.empty() || ec != std::errc{} || end != n.data() + n.size() || top < 1 || top > 100000)
      return usage("list takes --top N, N from 1 to 100000");
  } else if (verb == "remove" || verb == "rename") {
    if (command.size() != (verb == "remove" ? 2u : 3u)) return usage(verb + " takes " + (verb == "remove" ? "UID" : "UID NAME"));
    if (!isValidPlayerId(command[1])) return usage("a UID is 1 to 32 letters and digits");
    if (verb == "rename") {
      std::string error;
      // The store gets the normalised name, not the raw argument.
      const auto normalised = normaliseName(command[2], error);
      if (!normalised) return usage(error);
      name = *normalised;
    }
  } else {
    return usage("unknown command " + verb);
  }

  try {
    auto store = openStore(db, 1);
    if (verb == "list") {
      int rank = 0;
      for (const Entry& e : store->best(top))
        std::fprintf(out, "%d,%s,%s,%lld\n", ++rank, e.playerId.c_str(), e.name.c_str(),
                     static_cast<long long>(e.strikes));
      return 0;
    }
    const bool found = verb == "remove" ? store->remove(command[1]) : store->rename(command[1], name);
    if (!found) {
      std::fprintf(err, "zirkalo-server admin: no player %s\n", command[1].c_str());
      return 1;
    }
    std::fprintf(out, "%s %s\n", verb == "remove" ? "removed" : "renamed", command[1].c_str());
    return 0;
  } catch (const StoreError& e) {
    std::fprintf(err, "zirkalo-server admin: %s\n", e.what());
    return 2;
  }
}

}  // namespace zkserver
