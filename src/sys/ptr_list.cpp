/*
 * Keeps (key, data) pairs in the order they were appended, in a linked list with one cursor.
 * Single removals go through Unlink, which mends the neighbours, the head and the cursor before it
 * frees the node. First, Last, Next, Prev and ContainsKey move the cursor, and the calls that
 * return int give 1 for success and 0 for failure.
 */
#include "sys/ptr_list.h"

#include "sys/memory.h"

void PTR_LIST::Reset() {
  first_ = nullptr;
  cursor_ = nullptr;
}

void PTR_LIST::Release() {
  Clear();
  Reset();
}

int PTR_LIST::Append(uintptr_t key, void* data) {
  NODE* node = static_cast<NODE*>(MemAlloc(sizeof(NODE)));
  if (!node) return 0;
  node->next = nullptr;
  node->key = key;
  node->data = data;
  node->prev = nullptr;
  if (!first_) {
    first_ = node;
    return 1;
  }
  // No tail pointer is kept, so an append walks the whole list and gets slower as the list grows.
  NODE* last = first_;
  while (last->next) last = last->next;
  last->next = node;
  node->prev = last;
  return 1;
}

void PTR_LIST::Clear() {
  NODE* node = first_;
  while (node) {
    // Read before the free, because the node's memory is gone afterwards.
    NODE* next = node->next;
    MemFree(node);
    node = next;
  }
  first_ = nullptr;
  cursor_ = nullptr;
}

void PTR_LIST::Unlink(NODE* node) {
  if (node->prev) node->prev->next = node->next;
  if (node->next) node->next->prev = node->prev;
  if (node == first_) first_ = node->next;
  // Removing B from A, B, C leaves the cursor on C, so a walk that also calls Next would skip C.
  // At the end of the list it falls back to the previous node.
  if (node == cursor_) cursor_ = node->next ? node->next : node->prev;
  MemFree(node);
}

int PTR_LIST::RemoveByData(void* data) {
  for (NODE* node = first_; node; node = node->next)
    if (node->data == data) {
      // Only the first match goes, and the loop must end here because node has been freed.
      Unlink(node);
      return 1;
    }
  return 0;
}

int PTR_LIST::RemoveByKey(uintptr_t key) {
  for (NODE* node = first_; node; node = node->next)
    if (node->key == key) {
      Unlink(node);
      return 1;
    }
  return 0;
}

int PTR_LIST::RemoveByKeyAndData(uintptr_t key, void* data) {
  for (NODE* node = first_; node; node = node->next)
    if (node->key == key && node->data == data) {
      Unlink(node);
      return 1;
    }
  return 0;
}

int PTR_LIST::RemoveCurrent() {
  if (!cursor_) return 0;
  return RemoveByKeyAndData(cursor_->key, cursor_->data);
}

int PTR_LIST::First() {
  cursor_ = first_;
  return cursor_ != nullptr;
}

int PTR_LIST::Last() {
  cursor_ = first_;
  if (!cursor_) return 0;
  while (cursor_->next) cursor_ = cursor_->next;
  return 1;
}

int PTR_LIST::Next() {
  // At the last node the cursor stays put, so the 0 returned, not a null CurrentData, ends a walk.
  if (!cursor_ || !cursor_->next) return 0;
  cursor_ = cursor_->next;
  return 1;
}

int PTR_LIST::Prev() {
  if (!cursor_ || !cursor_->prev) return 0;
  cursor_ = cursor_->prev;
  return 1;
}

void* PTR_LIST::CurrentData() const { return cursor_ ? cursor_->data : nullptr; }

uintptr_t PTR_LIST::CurrentKey() const { return cursor_ ? cursor_->key : 0; }

int PTR_LIST::SetCurrentData(void* data) {
  if (!cursor_) return 0;
  cursor_->data = data;
  return 1;
}

int PTR_LIST::ContainsKey(uintptr_t key) {
  for (NODE* node = first_; node; node = node->next)
    if (node->key == key) {
      // A hit moves the cursor and so disturbs a walk in progress; DataByKey searches without
      // doing so.
      cursor_ = node;
      return 1;
    }
  return 0;
}

void* PTR_LIST::DataByKey(uintptr_t key) const {
  for (NODE* node = first_; node; node = node->next)
    if (node->key == key) return node->data;
  return nullptr;
}
