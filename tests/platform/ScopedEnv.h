// ScopedEnv: sets or unsets an environment variable for one scope.
#pragma once
#include <cstdlib>
#include <optional>
#include <string>

// Keeps the variable's earlier value in the constructor and puts it back in the destructor, or
// unsets the variable again if it had none.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // The pointer itself, not a copy: the text must outlive this object.
  const char* name_;
  std::optional<std::string> old_;
};
