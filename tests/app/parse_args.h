// Parses a list of arguments as the program's command line would get them (the program's name
// first), for the tables of flag cases.
#pragma once

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace isle::test {

inline bool ParseArgs(const std::vector<std::string>& args, CommandLine& out, std::string& error) {
  std::vector<char*> argv{const_cast<char*>("cloudisle")};
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), out, error);
}

}  // namespace isle::test
