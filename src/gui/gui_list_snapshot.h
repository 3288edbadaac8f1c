#pragma once
// The data pointers of a PTR_LIST copied into a vector, so a walk can call out (draws,
// events) without depending on the list's one cursor, which the called code may move.
#include <vector>

#include "sys/ptr_list.h"

inline std::vector<void*> ListSnapshot(PTR_LIST& list) {
  std::vector<void*> items;
  for (int more = list.First(); more; more = list.Next()) items.push_back(list.CurrentData());
  return items;
}

inline bool ListContains(PTR_LIST& list, const void* data) {
  for (int more = list.First(); more; more = list.Next())
    if (list.CurrentData() == data) return true;
  return false;
}
