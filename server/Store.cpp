// Picks the store an address names: see Store.h.
#include "server/Store.h"

#include <algorithm>

#include "server/PostgresStore.h"
#include "server/SqliteStore.h"

namespace zkserver {

namespace {
bool isPostgresAddress(const std::string& address) {
  return address.starts_with("postgresql://") || address.starts_with("postgres://");
}
}  // namespace

std::unique_ptr<Store> openStore(const std::string& address, int connections) {
  if (address.empty()) throw StoreError("no store given");
  if (isPostgresAddress(address)) return openPostgresStore(address, connections);
  return openSqliteStore(address, connections);
}

std::string redactAddress(const std::string& address) {
  if (!isPostgresAddress(address)) return address;
  std::string out = address;
  // postgresql://user:password@host/...: what stands between the user's ':' and the '@'.
  const std::size_t userStart = out.find("://") + 3;
  const std::size_t at = out.find('@', userStart);
  const std::size_t colon = out.find(':', userStart);
  if (at != std::string::npos && colon < at) out = out.substr(0, colon + 1) + "***" + out.substr(at);
  // ...?password=...: up to the next parameter.
  for (std::size_t p = out.find("password="); p != std::string::npos; p = out.find("password=", p + 1)) {
    const std::size_t value = p + 9;
    const std::size_t end = std::min(out.find('&', value), out.size());
    out = out.substr(0, value) + "***" + out.substr(end);
  }
  return out;
}

}  // namespace zkserver
