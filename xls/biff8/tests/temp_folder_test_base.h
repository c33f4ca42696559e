// A test fixture with its own temporary folder, made before each test and removed after.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_support/temp_folder.h"

class temp_folder_test_base : public ::testing::Test {
 protected:
  std::string path(const char* name) const { return folder_.file(name); }

  test_support::temp_folder folder_{"xls_biff8"};
  const std::filesystem::path& dir_ = folder_.path();
};
