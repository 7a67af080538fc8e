// The PostgreSQL store: any number of server processes, on any number of machines, share one
// database. libpq with statements prepared once per connection and parameters sent apart
// from the SQL text; a lost connection is re-opened on the next request.
#pragma once

#include <memory>
#include <string>

#include "server/Store.h"

namespace zkserver {

std::unique_ptr<Store> openPostgresStore(const std::string& address, int connections);

}  // namespace zkserver
