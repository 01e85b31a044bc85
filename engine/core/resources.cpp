/*
 * Serves shared objects by type and path from the registry of the current Runtime. LoadErased
 * tries the strong cache, then the weakly tracked objects, and runs the type's loader only when
 * both miss. The type's Keep decides whether the cache owns the result or just a weak entry and a
 * timed strong reference in graced do, which EndGrace drops by frame number.
 */
#include "engine/core/resources.h"

#include "base/log.h"
#include "engine/core/paths.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"

namespace engine {

namespace {
detail::ResourceRegistry& Registry() { return Runtime::Current().resources(); }
}  // namespace

const std::string& Resources::Root() { return Registry().root; }
void Resources::SetRoot(std::string folder) { Registry().root = std::move(folder); }
std::string Resources::FullPath(std::string_view path) { return Paths::Combine(Registry().root, path); }
// Loaders, keep rules and the root stay, so later loads still work; objects held elsewhere live
// on.
void Resources::Clear() {
    Registry().cache.clear();
    Registry().inUse.clear();
    Registry().graced.clear();
    Registry().reportedMissing.clear();
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader, Keep keep) {
    Registry().loaders[type] = std::move(loader);
    Registry().keep[type] = keep;
}

std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    auto& reg = Registry();
    auto key = std::make_pair(type, std::string(path));
    if (auto it = reg.cache.find(key); it != reg.cache.end()) return it->second;
    if (auto it = reg.inUse.find(key); it != reg.inUse.end()) {
        if (std::shared_ptr<void> held = it->second.lock()) {
            // Each repeated load adds a fresh entry, so the grace counts from the latest one.
            reg.graced.emplace_back(Time::frameCount(), held);
            return held;
        }
        reg.inUse.erase(it);
    }

    auto loader = reg.loaders.find(type);
    std::shared_ptr<void> loaded;
    if (loader != reg.loaders.end()) loaded = loader->second(key.second);
    if (!loaded) {
        // Failures are retried on every call; this flag silences only the log.
        if (!reg.reportedMissing[key]) {
            reg.reportedMissing[key] = true;
            base::DebugLog(std::string("Resources: cannot load ") + key.second +
                           (loader == reg.loaders.end() ? " (no loader for this type)" : ""));
        }
        return nullptr;
    }
    if (auto keep = reg.keep.find(type); keep != reg.keep.end() && keep->second == Keep::WhileUsed) {
        reg.inUse[std::move(key)] = loaded;
        reg.graced.emplace_back(Time::frameCount(), loaded);
    } else {
        reg.cache.emplace(std::move(key), loaded);
    }
    return loaded;
}

void Resources::EndGrace(uint64_t frame) {
    // Entries are appended in load order, so the oldest is in front. One loaded in frame 10 stays
    // through frame 130 and goes in 131.
    auto& graced = Registry().graced;
    while (!graced.empty() && graced.front().first + kGraceFrames < frame) graced.pop_front();
}

void Resources::AddErased(std::type_index type, std::string path, std::shared_ptr<void> object) {
    Registry().cache[std::make_pair(type, std::move(path))] = std::move(object);
}

}  // namespace engine
