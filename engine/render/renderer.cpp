#include "engine/render/renderer.h"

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
  DrawGeometry(handle, vertices, indices);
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
