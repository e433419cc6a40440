// Keyed containers that keep their items in insertion order:
//   CMap<K, V>       dictionary; keys compare exactly (case matters)
//   CSet<T>          items that are their own keys
//   CMultiMap<K, T>  a CMap whose values are CSets
//   CMemoMap<K, V>   a bounded memo: when the queue of added keys reaches
//                    the limit, the oldest keys are dropped until a tenth remain
//   CPair<A, B>      two values; GPair and GMap build pairs and maps
// Keys must be ordered (operator<). The containers own copies of their
// items; hold a std::shared_ptr to share an object between containers.
// Arrays returned by Keys/Items are empty where a caller may expect "no
// array": an empty vector stands for it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <map>
#include <optional>
#include <utility>
#include <vector>

namespace vb::foundation {

template <class K, class V>
class CMap {
public:
    // False (and no change) when the key is already there.
    bool Add(K key, V value) {
        if (Exists(key)) return false;
        m_index.emplace(key, m_entries.size());
        m_entries.emplace_back(std::move(key), std::move(value));
        return true;
    }

    // Reading a key that is not there adds it with an empty value.
    V& Item(const K& key) {
        auto found = m_index.find(key);
        if (found != m_index.end()) return m_entries[found->second].second;
        Add(key, V{});
        return m_entries.back().second;
    }
    void SetItem(const K& key, V value) { Item(key) = std::move(value); }

    // The value of a key without adding it; nullptr when missing.
    const V* Find(const K& key) const {
        auto found = m_index.find(key);
        return found == m_index.end() ? nullptr : &m_entries[found->second].second;
    }

    // Renames a key in place; false when old is missing or renamed is taken.
    bool Key(const K& old, K renamed) {
        auto found = m_index.find(old);
        if (found == m_index.end() || Exists(renamed)) return false;
        std::size_t position = found->second;
        m_index.erase(found);
        m_index.emplace(renamed, position);
        m_entries[position].first = std::move(renamed);
        return true;
    }

    bool Exists(const K& key) const { return m_index.count(key) > 0; }

    bool Remove(const K& key) {
        auto found = m_index.find(key);
        if (found == m_index.end()) return false;
        m_entries.erase(m_entries.begin() + static_cast<std::ptrdiff_t>(found->second));
        Reindex();
        return true;
    }

    void RemoveAll() {
        m_entries.clear();
        m_index.clear();
    }

    std::size_t Count() const { return m_entries.size(); }
    bool IsMapEmpty() const { return m_entries.empty(); }

    std::vector<K> Keys() const {
        std::vector<K> keys;
        for (const auto& entry : m_entries) keys.push_back(entry.first);
        return keys;
    }
    std::vector<V> Items() const {
        std::vector<V> items;
        for (const auto& entry : m_entries) items.push_back(entry.second);
        return items;
    }

    // The values of those keys that exist, in the order of keys.
    std::vector<V> Keys2Values(const std::vector<K>& keys) const {
        std::vector<V> values;
        for (const auto& key : keys)
            if (const V* value = Find(key)) values.push_back(*value);
        return values;
    }

    // A map of only the listed keys that exist; no map at all when keys or this map is empty.
    std::optional<CMap> subMap(const std::vector<K>& keys) const {
        if (keys.empty() || IsMapEmpty()) return std::nullopt;
        CMap result;
        for (const auto& key : keys)
            if (const V* value = Find(key)) result.Add(key, *value);
        return result;
    }

    auto begin() const { return m_entries.begin(); }
    auto end() const { return m_entries.end(); }

private:
    void Reindex() {
        m_index.clear();
        for (std::size_t i = 0; i < m_entries.size(); ++i) m_index.emplace(m_entries[i].first, i);
    }

    std::vector<std::pair<K, V>> m_entries;
    std::map<K, std::size_t> m_index;
};

template <class T>
class CSet {
public:
    void Add(const T& item) { m_map.Add(item, true); }
    bool Remove(const T& item) { return m_map.Remove(item); }
    void RemoveAll() { m_map.RemoveAll(); }
    bool Exists(const T& item) const { return m_map.Exists(item); }
    std::size_t Count() const { return m_map.Count(); }
    bool IsSetEmpty() const { return m_map.IsMapEmpty(); }
    std::vector<T> Items() const { return m_map.Keys(); }

private:
    CMap<T, bool> m_map;
};

template <class K, class T>
class CMultiMap {
public:
    // Puts the item into the key's set, creating the set at the key's first item.
    void Add(const K& key, const T& item) { m_map.Item(key).Add(item); }
    CSet<T>& Item(const K& key) { return m_map.Item(key); }
    const CSet<T>* Find(const K& key) const { return m_map.Find(key); }
    bool Key(const K& old, K renamed) { return m_map.Key(old, std::move(renamed)); }
    bool Exists(const K& key) const { return m_map.Exists(key); }
    bool Remove(const K& key) { return m_map.Remove(key); }
    void RemoveAll() { m_map.RemoveAll(); }
    std::size_t Count() const { return m_map.Count(); }
    bool IsMapEmpty() const { return m_map.IsMapEmpty(); }
    std::vector<K> Keys() const { return m_map.Keys(); }
    std::vector<CSet<T>> Items() const { return m_map.Items(); }

private:
    CMap<K, CSet<T>> m_map;
};

template <class K, class V>
class CMemoMap {
public:
    explicit CMemoMap(std::size_t limit = 0) { Create(limit); }
    void Create(std::size_t limit) {
        m_limit = limit;
        RemoveAll();
    }

    // A key already present keeps its value but is queued again.
    void Add(const K& key, V value) {
        m_values.Add(key, std::move(value));
        m_queue.push_back(key);
        if (m_limit > 0 && m_queue.size() >= m_limit) {
            std::size_t keep = std::max<std::size_t>(1, m_queue.size() / 10);
            while (m_queue.size() > keep) {
                m_values.Remove(m_queue.front());
                m_queue.pop_front();
            }
        }
    }

    // The value of a key; an empty value when missing (nothing is added).
    V Item(const K& key) const {
        const V* value = m_values.Find(key);
        return value ? *value : V{};
    }
    void SetItem(const K& key, V value) {
        if (m_values.Exists(key)) m_values.SetItem(key, std::move(value));
        else Add(key, std::move(value));
    }
    bool Exists(const K& key) const { return m_values.Exists(key); }
    std::size_t Count() const { return m_values.Count(); }
    void RemoveAll() {
        m_values.RemoveAll();
        m_queue.clear();
    }

private:
    std::size_t m_limit = 0;
    CMap<K, V> m_values;
    std::deque<K> m_queue;
};

template <class A, class B>
struct CPair {
    A first{};
    B second{};
    friend bool operator==(const CPair&, const CPair&) = default;
};

template <class A, class B>
CPair<A, B> GPair(A first, B second) {
    return CPair<A, B>{std::move(first), std::move(second)};
}

// A map from parallel arrays; a key without a value or a repeated key is skipped.
template <class K, class V>
CMap<K, V> GMap(const std::vector<K>& keys, const std::vector<V>& values) {
    CMap<K, V> map;
    for (std::size_t i = 0; i < keys.size() && i < values.size(); ++i) map.Add(keys[i], values[i]);
    return map;
}

}  // namespace vb::foundation
