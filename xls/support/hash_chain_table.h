// The chained hash table behind both hash map families (string keys and byte-string keys).
// Every entry keeps its key's full 32-bit hash; an entry sits in the chain of head
// (hash mod il_field_max_value); a new entry becomes the head of its chain. There are always
// il_field_max_value + 1 heads (8 times a power of two), the last never chosen by the rule.
// Find-or-create first grows the table (doubling) whenever the entry count exceeds the
// divisor. The table owns its entries.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/result_codes.h"

template <class Entry, class KeyArg>
class hash_chain_table {
 public:
  hash_chain_table() : invo_fields(8, nullptr) {}
  virtual ~hash_chain_table() {
    for (Entry*& head : invo_fields) {
      while (head != nullptr) {
        Entry* next = head->invo_next;
        delete head;
        head = next;
      }
    }
  }
  hash_chain_table(const hash_chain_table&) = delete;
  hash_chain_table& operator=(const hash_chain_table&) = delete;

  // h = h * 33 + byte over the key's bytes, then h + (h >> 5), all modulo 2^32.
  static std::uint32_t of_hash(KeyArg key) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(key.data());
    std::uint32_t h = 0;
    for (std::size_t i = 0; i < key.size(); ++i) h = h * 33u + p[i];
    return h + (h >> 5);
  }

  bool of_key_exists(KeyArg key) const { return of_find_hash_entry(key) != nullptr; }

  Entry* of_find_hash_entry(KeyArg key) const {
    const std::uint32_t hash = of_hash(key);
    for (Entry* e = invo_fields[head_of(hash)]; e != nullptr; e = e->invo_next) {
      if (e->il_hash == hash && e->key() == key) return e;
    }
    return nullptr;
  }

  // Find-or-create; null only when the table makes no entries of its own (abstract tables).
  Entry* of_get_hash_entry(KeyArg key) {
    if (il_field_count > il_field_max_value) of_extend_hash(1);
    const std::uint32_t hash = of_hash(key);
    const std::size_t head = head_of(hash);
    for (Entry* e = invo_fields[head]; e != nullptr; e = e->invo_next) {
      if (e->il_hash == hash && e->key() == key) return e;
    }
    std::unique_ptr<Entry> made = of_create_entry();
    if (!made) return nullptr;
    Entry* e = made.release();
    ++il_field_count;
    e->invo_next = invo_fields[head];
    e->il_hash = hash;
    e->set_key(key);
    invo_fields[head] = e;
    return e;
  }

  std::int32_t of_get_capacity() const { return il_field_max_value + 1; }

  // Multiplies the head count by 2^al_power and re-links every entry by its stored hash.
  // 1 done; -1 refused by the bound, or for a negative power or a count past 2^30.
  int of_extend_hash(std::int32_t al_power) {
    if (al_power < 0 || al_power > 30) return rt::result::failed;
    const std::int64_t old_count = il_field_max_value + 1;
    const std::int64_t new_count = old_count << al_power;
    if (new_count > (std::int64_t{1} << 30)) return rt::result::failed;
    if (il_max_capacity != -1 &&
        static_cast<std::uint32_t>(new_count) > static_cast<std::uint32_t>(il_max_capacity))
      return rt::result::failed;
    il_field_max_value = static_cast<std::int32_t>(new_count - 1);
    invo_fields.resize(static_cast<std::size_t>(new_count), nullptr);
    for (std::size_t i = 0; i < static_cast<std::size_t>(old_count); ++i) relink_chain(i);
    return rt::result::done;
  }

  // Grows to at least al_new_capacity heads (at least one doubling when growing at all).
  int of_set_capacity(std::int32_t al_new_capacity) {
    const std::int32_t cap = of_get_capacity();
    if (al_new_capacity <= cap) return rt::result::done;
    const double power = 1.0 + std::trunc(std::log2(static_cast<double>(al_new_capacity) - 1.0) -
                                          std::log2(static_cast<double>(cap)) + 0.00001);
    if (power <= 0) return rt::result::done;
    return of_extend_hash(static_cast<std::int32_t>(power));
  }

  // A negative bound removes the bound; otherwise the bound is at least the present count.
  int of_set_max_capacity(std::int32_t al_new_max_capacity) {
    if (al_new_max_capacity < 0) {
      il_max_capacity = -1;
    } else {
      il_max_capacity =
          al_new_max_capacity > of_get_capacity() ? al_new_max_capacity : of_get_capacity();
    }
    return rt::result::done;
  }

  // Removes every entry with the key; 1 also when there was none.
  int of_delete_key(KeyArg key) {
    const std::uint32_t hash = of_hash(key);
    const std::size_t head = head_of(hash);
    Entry* previous = nullptr;
    for (Entry* e = invo_fields[head]; e != nullptr;) {
      Entry* next = e->invo_next;
      if (e->il_hash == hash && e->key() == key) {
        unlink(head, previous, e);
        --il_field_count;
        delete e;
      } else {
        previous = e;
      }
      e = next;
    }
    return rt::result::done;
  }

  // Replaces `keys` with a copy of every key, head by head, each chain from its head.
  template <class KeyValue>
  std::int32_t of_get_keys(std::vector<KeyValue>& keys) const {
    std::vector<KeyValue> all;
    all.reserve(static_cast<std::size_t>(il_field_count > 0 ? il_field_count : 0));
    for (Entry* head : invo_fields) {
      for (Entry* e = head; e != nullptr; e = e->invo_next) all.push_back(KeyValue(e->key()));
    }
    keys = std::move(all);
    return static_cast<std::int32_t>(keys.size());
  }

  std::int32_t entry_count() const { return il_field_count; }

 public:
  // Makes one entry of the table's entry type; the abstract tables make none.
  virtual std::unique_ptr<Entry> of_create_entry() { return nullptr; }

 private:
  std::size_t head_of(std::uint32_t hash) const {
    return hash % static_cast<std::uint32_t>(il_field_max_value);
  }

  void unlink(std::size_t head, Entry* previous, Entry* e) {
    if (previous == nullptr)
      invo_fields[head] = e->invo_next;
    else
      previous->invo_next = e->invo_next;
  }

  // One pass over chain i after growth: entries whose new head differs move to its front.
  void relink_chain(std::size_t i) {
    Entry* previous = nullptr;
    for (Entry* e = invo_fields[i]; e != nullptr;) {
      Entry* next = e->invo_next;
      const std::size_t p = head_of(e->il_hash);
      if (p == i) {
        previous = e;
      } else {
        unlink(i, previous, e);
        e->invo_next = invo_fields[p];
        invo_fields[p] = e;
      }
      e = next;
    }
  }

  std::vector<Entry*> invo_fields;
  std::int32_t il_field_max_value = 7;
  std::int32_t il_field_count = 0;
  std::int32_t il_max_capacity = -1;
};
