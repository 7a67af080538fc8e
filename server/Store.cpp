// Picks the store an address names: see Store.h.
#include "server/Store.h"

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
  // postgresql://user:password@host/... : hide what stands between the first ':' after the
  // scheme and the '@'.
  const std::size_t userStart = address.find("://") + 3;
  const std::size_t at = address.find('@', userStart);
  if (at == std::string::npos) return address;
  const std::size_t colon = address.find(':', userStart);
  if (colon == std::string::npos || colon > at) return address;
  return address.substr(0, colon + 1) + "***" + address.substr(at);
}

}  // namespace zkserver
