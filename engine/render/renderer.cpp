#include "engine/render/renderer.h"

#include <algorithm>

#include "engine/render/texture_source.h"

namespace engine {

Renderer::~Renderer() = default;

void Renderer::DrawTriangles(const TextureSource* texture, std::span<const Vertex> vertices,
                             std::span<const int> indices) {
  if (vertices.empty() || indices.size() < 3) return;
  TextureHandle handle = nullptr;
  if (texture) {
    handle = TextureFor(*texture);
    if (!handle) return;
  }
  ++drawCalls_;
  if (!KeepUsedVertices(vertices, indices)) return;
  DrawGeometry(handle, batchVertices_, batchIndices_);
}

bool Renderer::KeepUsedVertices(std::span<const Vertex> vertices, std::span<const int> indices) {
  for (int index : indices)
    if (index < 0 || size_t(index) >= vertices.size()) return false;
  if (renumbered_.size() < vertices.size()) {
    renumbered_.resize(vertices.size());
    renumberedIn_.resize(vertices.size(), 0);
  }
  if (++batch_ == 0) {
    std::fill(renumberedIn_.begin(), renumberedIn_.end(), 0u);
    batch_ = 1;
  }
  batchVertices_.clear();
  batchIndices_.clear();
  // Renumbered in order of first use, triangles keep the indices they share, so a back end still tells
  // a quad by its two triangles sharing two corners.
  for (int index : indices) {
    const size_t at = size_t(index);
    if (renumberedIn_[at] != batch_) {
      renumberedIn_[at] = batch_;
      renumbered_[at] = int(batchVertices_.size());
      batchVertices_.push_back(vertices[at]);
    }
    batchIndices_.push_back(renumbered_[at]);
  }
  // At least three vertices, as a back end may want for any triangle (the extra ones are never drawn).
  while (batchVertices_.size() < 3) batchVertices_.push_back(batchVertices_.back());
  return true;
}

Renderer::TextureHandle Renderer::TextureFor(const TextureSource& source) {
  auto it = textures_.find(source.GetInstanceID());
  if (it != textures_.end()) {
    if (it->second.version != source.PixelVersion()) {
      UpdateTexture(it->second.handle, source);
      it->second.version = source.PixelVersion();
    }
    return it->second.handle;
  }
  TextureHandle handle = CreateTexture(source);
  if (!handle) return nullptr;
  textures_.emplace(source.GetInstanceID(), CachedTexture{handle, source.PixelVersion(), source.Life()});
  return handle;
}

void Renderer::CollectTextures() {
  for (auto it = textures_.begin(); it != textures_.end();) {
    if (!it->second.life->alive) {
      DestroyTexture(it->second.handle);
      it = textures_.erase(it);
    } else {
      ++it;
    }
  }
}

void Renderer::DestroyAllTextures() {
  for (auto& [id, texture] : textures_) DestroyTexture(texture.handle);
  textures_.clear();
}

}  // namespace engine
