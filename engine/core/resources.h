#pragma once
// Resources by path without extension ("Images/Icons/Game/Tile/VRBTile"),
// cached per type and path for the life of the Runtime, or, for types
// registered with Keep::WhileUsed (pictures), only while something holds
// them and for a grace of two seconds' frames after their last load (so a
// list rebuilt or a popup reopened does not decode them again): a scene's
// pictures are not kept decoded long once no scene shows them.
//
// Core only keeps the registry: the graphics and audio modules register a
// loader per type (Sprite, Material, AudioClip, Font...). A loader receives the
// path as asked for; Resources::FullPath(path) joins it to the resource root
// folder, and the loader tries its own extensions. Built-in objects
// ("Sprites/Default", "Materials/PZMGray") are put in with Add. A missing
// resource logs once per path and returns nullptr (not cached, so it may
// appear later).

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

namespace engine {

class Sprite;
class AudioClip;
class Material;

class Resources {
public:
    template <class T>
    using Loader = std::function<std::shared_ptr<T>(const std::string& path)>;
    enum class Keep { ForRuntime, WhileUsed };

    template <class T>
    static void RegisterLoader(Loader<T> loader, Keep keep = Keep::ForRuntime) {
        RegisterErased(
            typeid(T),
            [loader = std::move(loader)](const std::string& path) { return std::shared_ptr<void>(loader(path)); },
            keep);
    }
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
    }
    template <class T>
    static void Add(std::string path, std::shared_ptr<T> object) {
        AddErased(typeid(T), std::move(path), std::shared_ptr<void>(std::move(object)));
    }

    // Templates only so they compile where the type is complete (its module's header).
    template <class T = Sprite>
    static std::shared_ptr<T> LoadSprite(std::string_view path) { return Load<T>(path); }
    template <class T = AudioClip>
    static std::shared_ptr<T> LoadAudioClip(std::string_view path) { return Load<T>(path); }
    template <class T = Material>
    static std::shared_ptr<T> LoadMaterial(std::string_view path) { return Load<T>(path); }

    // Resource root folder (default "assets").
    static const std::string& Root();
    static void SetRoot(std::string folder);
    static std::string FullPath(std::string_view path);
    // Drops every cached object (built-ins included).
    static void Clear();
    // Lets go of while-used objects whose grace is over (the Runtime calls it
    // once a frame).
    static void EndGrace(uint64_t frame);
    static constexpr uint64_t kGraceFrames = 120;

    using ErasedLoader = std::function<std::shared_ptr<void>(const std::string& path)>;
    static void RegisterErased(std::type_index type, ErasedLoader loader, Keep keep = Keep::ForRuntime);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static void AddErased(std::type_index type, std::string path, std::shared_ptr<void> object);
};

namespace detail {

// The registry behind Resources, owned by the Runtime.
struct ResourceRegistry {
    std::string root = "assets";
    std::map<std::type_index, Resources::ErasedLoader> loaders;
    std::map<std::type_index, Resources::Keep> keep;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
    std::map<std::pair<std::type_index, std::string>, std::weak_ptr<void>, std::less<>> inUse;
    std::deque<std::pair<uint64_t, std::shared_ptr<void>>> graced;  // frame of the load, object
    std::map<std::pair<std::type_index, std::string>, bool, std::less<>> reportedMissing;
};

}  // namespace detail

}  // namespace engine
