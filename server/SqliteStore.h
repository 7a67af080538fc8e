// The SQLite store: one file, WAL so fetches never wait for a submission, prepared
// statements only, one connection per request thread from a small pool.
#pragma once

#include <memory>
#include <string>

#include "server/Store.h"

namespace zkserver {

std::unique_ptr<Store> openSqliteStore(const std::string& path, int connections);

}  // namespace zkserver
