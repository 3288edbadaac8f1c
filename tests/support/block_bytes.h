#pragma once
// A pool's savegame block as bytes and back, through a file in the test's temporary
// working directory (a TempWorkDir must be alive).
#include <cstdint>
#include <cstdio>
#include <vector>

#include "sys/sys_file.h"

template <typename POOL>
std::vector<uint8_t> SavedBlockBytes(const POOL& pool, const char* name = "block.sav") {
  std::vector<uint8_t> bytes;
  {
    SYS_FILE file;
    if (!file.CreateNew(name) || !pool.Save(file)) return bytes;
  }
  SYS_FILE file;
  if (!file.OpenExisting(name)) return bytes;
  bytes.resize(file.Size());
  if (!file.Read(bytes.data(), bytes.size())) bytes.clear();
  return bytes;
}

// The pool's Load on `bytes`; -1 when the file could not be written.
template <typename POOL>
int LoadBlockBytes(POOL& pool, const std::vector<uint8_t>& bytes, const char* name = "load.sav") {
  std::remove(name);
  {
    SYS_FILE file;
    if (!file.CreateNew(name) || !file.Write(bytes.data(), bytes.size())) return -1;
  }
  SYS_FILE file;
  if (!file.OpenExisting(name)) return -1;
  const int loaded = pool.Load(file);
  file.Close();
  std::remove(name);
  return loaded;
}
