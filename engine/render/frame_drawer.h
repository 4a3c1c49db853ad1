#pragma once

namespace engine {

class Camera;
class Renderer;
class RenderTexture;

// Draws what the game shows: each camera (lowest depth first) clears its target and draws the world
// renderers and world-space canvases farthest first, then the outline highlights, then the canvases
// it renders in screen space; the overlay canvases follow, by sorting order. Canvas-group alpha, image
// fills and holes, rich text and camera shake all apply.
class FrameDrawer {
 public:
  // The frame as the screen shows it, scaled to the renderer's size.
  static void DrawFrame(Renderer& renderer);
  // One camera (its world and its screen-space canvases) into a render texture, read back into it.
  static void RenderCamera(Camera& camera, RenderTexture& target);
  // One camera into a renderer whose size is the camera's pixel size.
  static void DrawCamera(Renderer& renderer, Camera& camera);
};

}  // namespace engine
