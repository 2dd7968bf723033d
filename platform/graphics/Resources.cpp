// SPDX-License-Identifier: MIT
#include "platform/graphics/Resources.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

namespace vcl {

namespace {

// Keeps a process-wide table from type and name to bytes, guarded by one mutex. Lookups hand out
// the view in Data; Owned keeps the storage alive when the registry was given the bytes and is
// null when they are borrowed.
struct TResource {
    std::span<const std::uint8_t> Data;
    std::shared_ptr<const TBytes> Owned;
};

struct TRegistry {
    std::mutex Lock;
    // Keyed by upper-cased type and name.
    std::map<std::pair<String, String>, TResource> Items;
};

TRegistry& Registry() {
    static TRegistry* registry = new TRegistry; // outlives static destructors that may look up
    return *registry;
}

// The type comes first so that the map keeps the names of one type together, which the scan in
// ResourceNames relies on.
std::pair<String, String> Key(std::string_view name, std::string_view type) {
    return {UpperCase(type), UpperCase(name)};
}

} // namespace

void RegisterResource(std::string_view Name, std::string_view Type, std::span<const std::uint8_t> Data) {
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    r.Items[Key(Name, Type)] = TResource{Data, nullptr};
}

void RegisterResource(std::string_view Name, std::string_view Type, TBytes Data) {
    // The vector sits in a shared heap object, so the span into it stays valid when the entry is
    // moved into the map.
    auto owned = std::make_shared<const TBytes>(std::move(Data));
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    r.Items[Key(Name, Type)] = TResource{std::span<const std::uint8_t>(*owned), owned};
}

void UnregisterResource(std::string_view Name, std::string_view Type) {
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    r.Items.erase(Key(Name, Type));
}

std::vector<String> ResourceNames(std::string_view Type) {
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    std::vector<String> names;
    const String type = UpperCase(Type);
    for (auto it = r.Items.lower_bound({type, String()}); it != r.Items.end() && it->first.first == type;
         ++it)
        names.push_back(it->first.second);
    return names;
}

std::optional<std::span<const std::uint8_t>> FindResourceData(std::string_view Name, std::string_view Type) {
    TRegistry& r = Registry();
    std::lock_guard guard(r.Lock);
    auto it = r.Items.find(Key(Name, Type));
    if (it == r.Items.end()) return std::nullopt;
    // Only the view is copied out; the lock is already released when the caller reads the bytes.
    return it->second.Data;
}

} // namespace vcl
