/*
 * Hands out one vertex buffer per object and drawing kind, filled again only when the recorded
 * source differs. A frame is BeginFrame, a Get for each thing drawn, then EndFrame: Get stamps its
 * entry with the frame number, and EndFrame frees the entries with another stamp.
 */
#include "view/ui/MeshBufferCache.h"

#include <QOpenGLFunctions_2_1>

#include "scene/Blob.h"

void MeshBufferCache::BeginFrame() { ++frame_; }

MeshBufferCache::Source MeshBufferCache::SourceOf(const Blob& object, bool smooth) {
    Source s;
    s.worldStamp = object.WorldStamp();
    s.smooth = smooth;
    s.vertices = object.vertices.size();
    s.facets = object.facets.size();
    s.edges = object.edges.size();
    s.smoothFlags = object.smoothFlags.size();
    return s;
}

MeshBufferCache::Buffer MeshBufferCache::Get(QOpenGLFunctions_2_1& gl, const Blob& object,
                                             SceneDrawList::Kind kind, bool smooth) {
    // Only facet corners carry normals.
    if (kind == SceneDrawList::Kind::Edges) smooth = false;
    // Smooth is already cleared for edges, so switching smoothing does not rebuild a line buffer.
    const Source source = SourceOf(object, smooth);
    Entry& entry = entries_[Key{&object, kind}];
    entry.frame = frame_;
    // The built flag keeps a new entry from passing as current when the object's source happens to
    // equal the default zeros.
    if (entry.built && entry.source == source) return entry.buffer;

    scratch_.clear();
    const bool facets = kind == SceneDrawList::Kind::Facets;
    const std::size_t corners =
        facets ? SceneDrawList::AppendFacets(object, smooth, scratch_) : SceneDrawList::AppendEdges(object, scratch_);
    entry.source = source;
    entry.built = true;
    entry.buffer.corners = static_cast<int>(corners);
    // An object without corners gives up its buffer but stays built, so it is not gathered again
    // each frame.
    if (corners == 0) {
        if (entry.buffer.id != 0) {
            GLuint id = entry.buffer.id;
            gl.glDeleteBuffers(1, &id);
            entry.buffer.id = 0;
        }
        return entry.buffer;
    }
    if (entry.buffer.id == 0) {
        GLuint id = 0;
        gl.glGenBuffers(1, &id);
        entry.buffer.id = id;
    }
    // Only a rebuild binds the buffer; a cached return leaves the binding alone, so the caller
    // must bind it.
    gl.glBindBuffer(GL_ARRAY_BUFFER, entry.buffer.id);
    gl.glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                    GL_STATIC_DRAW);
    return entry.buffer;
}

void MeshBufferCache::EndFrame(QOpenGLFunctions_2_1& gl) {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.frame == frame_) {
            ++it;
            continue;
        }
        // With frame 7 ending, an entry last asked for in frame 6 is freed here.
        GLuint id = it->second.buffer.id;
        if (id != 0) gl.glDeleteBuffers(1, &id);
        it = entries_.erase(it);
    }
}

void MeshBufferCache::Release(QOpenGLFunctions_2_1& gl) {
    for (auto& [key, entry] : entries_) {
        GLuint id = entry.buffer.id;
        if (id != 0) gl.glDeleteBuffers(1, &id);
    }
    entries_.clear();
}
