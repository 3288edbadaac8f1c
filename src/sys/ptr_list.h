#pragma once
// PTR_LIST: a doubly linked list of (key, data) pairs with one cursor. It owns its nodes
// and never frees, copies or inspects the data. Walk it with First / CurrentData / Next.
#include <cstdint>

class PTR_LIST {
 public:
  PTR_LIST() = default;
  ~PTR_LIST() { Release(); }
  PTR_LIST(const PTR_LIST&) = delete;
  PTR_LIST& operator=(const PTR_LIST&) = delete;

  void Reset();    // forgets the nodes without freeing them
  void Release();  // Clear, then Reset
  int Append(uintptr_t key, void* data);
  void Clear();
  int RemoveByData(void* data);
  int RemoveByKey(uintptr_t key);
  int RemoveByKeyAndData(uintptr_t key, void* data);
  int RemoveCurrent();
  int First();
  int Last();
  int Next();
  int Prev();
  void* CurrentData() const;
  uintptr_t CurrentKey() const;
  int SetCurrentData(void* data);
  int ContainsKey(uintptr_t key);
  void* DataByKey(uintptr_t key) const;
  int IsEmpty() const { return first_ == nullptr; }

 private:
  struct NODE {
    NODE* next;
    NODE* prev;
    uintptr_t key;
    void* data;
  };
  void Unlink(NODE* node);

  NODE* first_ = nullptr;
  NODE* cursor_ = nullptr;
};
