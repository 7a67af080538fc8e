// TempDataFolder: a fresh, empty data folder for one test, removed afterwards, with the
// preference store pointed at it.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Prefs.h"

class TempDataFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (std::filesystem::temp_directory_path() / "zk-data-XXXXXX").string();
    ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
    dir = tmpl;
    eng::DataFolder::set(dir);
    eng::Prefs::reset();
  }
  void TearDown() override {
    eng::Prefs::reset();
    eng::DataFolder::set("");
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::string file(const std::string& name) const { return dir + "/" + name; }

  std::string dir;
};
