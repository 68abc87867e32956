// The corners of each shown object, kept in vertex buffers of one OpenGL
// context between frames: the same triangle corners (normal, world position)
// or line corners (world position) the scene draw list would gather, built
// again only when the object's world data, its drawing kind or its smooth
// normals change. Buffers of objects no longer drawn go at the end of the
// frame. Every call needs the context current; Release frees everything
// before the context goes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_map>

#include "view/SceneDrawList.h"

class Blob;
class QOpenGLFunctions_2_1;

class MeshBufferCache {
public:
    struct Buffer {
        unsigned id = 0;     // the buffer object; 0 when there is nothing to draw
        int corners = 0;     // triangle or line corners in it
    };

    // Starts a frame; buffers not asked for until EndFrame are freed then.
    void BeginFrame();
    // The object's buffer for drawing as kind, with per-vertex normals where
    // smooth allows them (SceneDrawList::AppendFacets), made or brought up to
    // date as needed.
    Buffer Get(QOpenGLFunctions_2_1& gl, const Blob& object, SceneDrawList::Kind kind, bool smooth);
    void EndFrame(QOpenGLFunctions_2_1& gl);
    // Frees every buffer.
    void Release(QOpenGLFunctions_2_1& gl);
    // Drops every entry without touching OpenGL: their context is gone.
    void Forget() { entries_.clear(); }
    std::size_t Size() const { return entries_.size(); }

private:
    struct Key {
        const Blob* object;
        SceneDrawList::Kind kind;
        bool operator==(const Key& other) const { return object == other.object && kind == other.kind; }
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const {
            return std::hash<const void*>()(k.object) ^ static_cast<std::size_t>(k.kind);
        }
    };
    // What the buffer was built from; any difference builds it again.
    struct Source {
        std::uint64_t worldStamp = 0;
        bool smooth = false;
        std::size_t vertices = 0, facets = 0, edges = 0, smoothFlags = 0;
        bool operator==(const Source&) const = default;
    };
    struct Entry {
        Buffer buffer;
        Source source;
        bool built = false;
        unsigned frame = 0;
    };

    static Source SourceOf(const Blob& object, bool smooth);

    std::unordered_map<Key, Entry, KeyHash> entries_;
    unsigned frame_ = 0;
    CornerArray scratch_;
};
