#pragma once
// The sample-data generator is a list of generators, one per data format, each in its own
// file. A generator registers itself with MKDATA_GENERATOR; main runs them in order of
// their `order` number (then name), inside the game directory as working directory.
#include <string>

struct MkdataGenerator {
  const char* name;
  int order;              // lower runs first; later generators may read what earlier ones wrote
  bool (*run)();          // true on success
};

bool RegisterMkdataGenerator(const MkdataGenerator& generator);
// Creates a directory (and its parents) below the working directory, slash separated.
void MakeDataDirectory(const std::string& path);

#define MKDATA_CONCAT2(a, b) a##b
#define MKDATA_CONCAT(a, b) MKDATA_CONCAT2(a, b)
#define MKDATA_GENERATOR(name, order, fn) \
  static const bool MKDATA_CONCAT(mkdataRegistered_, __LINE__) = RegisterMkdataGenerator({name, order, fn})
