/*
 * Runs an application's window on SDL: it opens the window and renderer, shows the drawn screen in
 * it and turns SDL events into input. The free functions at the end reach the one SdlWindow kept
 * among the application's systems. Open hands the renderer to the render system and registers Pump
 * with the input system; Pump then takes size changes to UpdateScreenSize, which refits the screen
 * and its texture. Between frames the screen texture is the render target, so code that draws into
 * the window itself switches the target and puts it back. Window pixels count from the bottom-left
 * corner, SDL's points from the top-left.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/window.h"
#include "engine/platform/window_presenter.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_renderer.h"

namespace engine::platform {
namespace {

// The open window of one application and its event pump. The game draws its screen into a texture of
// the screen's size, which each frame is shown in the screen's place in the window, with black bars
// around it; a renderer that cannot draw into a texture draws straight into the window, and the
// screen then fills it.
class SdlWindow final : public Subsystem, public WindowPresenter {
 public:
  // Close can run more than once, here after OnShutdown for instance, because each step checks or
  // clears what it releases.
  ~SdlWindow() override { Close(); }

  bool Open(Application& app, const WindowOptions& options, std::string& error) {
    // A second call while the window is open succeeds and ignores the new options.
    if (window_) return true;
    app_ = &app;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("the video system did not start (") + SDL_GetError() + ")";
      return false;
    }
    videoStarted_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_ = driver ? driver : "";
    // SDL names its driver only once video has started, so this check comes after the start and
    // Close has to undo it.
    if (options.requireDisplay && (driver_ == "dummy" || driver_ == "offscreen" || driver_.empty())) {
      error = "no display was found (SDL video driver \"" + driver_ +
              "\"); run it on a desktop or under xvfb-run";
      Close();
      return false;
    }
    glm::ivec2 size = options.size ? *options.size : FittingSize(options.referenceSize);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                   (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                               size.y, flags);
    if (!window_) {
      error = std::string("the window could not be opened (") + SDL_GetError() + ")";
      Close();
      return false;
    }
    SDL_SetWindowMinimumSize(window_, 180, 320);
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    // Software drawing is the fallback when no accelerated renderer can be made.
    if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      error = std::string("no renderer works with this display (") + SDL_GetError() + ")";
      Close();
      return false;
    }
    std::unique_ptr<Renderer> wrapped = WrapSdlRenderer(renderer);
    // The name is read now because the wrapper is moved into the render system below; from then on
    // this class keeps just the raw pointer.
    rendererName_ = wrapped->Name();
    renderer_ = renderer;
    referenceSize_ = options.referenceSize;
    fitted_ = SDL_RenderTargetSupported(renderer) == SDL_TRUE;
    // The render system gets this object as presenter only when the screen goes through a texture.
    // The output must be in place before UpdateScreenSize, which may release it and set it again
    // without a presenter.
    RenderSystem::Current().SetOutput(std::move(wrapped), fitted_ ? this : nullptr);
    UpdateScreenSize();
    // The event source stays registered after Close, where Pump returns at once for lack of a
    // window. The flag keeps a reopened window from adding a second one.
    if (!pumpAdded_) {
      InputSystem::Current().AddEventSource([this] { Pump(); });
      pumpAdded_ = true;
    }
    Log::Info("Window open: {0} x {1} pixels, {2} renderer, {3} video", Screen::WindowSize().x,
              Screen::WindowSize().y, rendererName_, driver_);
    if (!fitted_)
      Log::Warning("The {0} renderer cannot draw into a texture: the game fills the window", rendererName_);
    return true;
  }

  void Close() {
    // Teardown runs opposite to Open: texture, renderer, window, video system. The texture needs
    // its renderer still alive to be released.
    DropScreenTexture();
    if (app_ && window_) {
      // The renderer belongs to the window and goes first.
      if (auto* render = app_->FindSystem<RenderSystem>()) render->ReleaseOutput().reset();
    }
    renderer_ = nullptr;
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
    rendererName_.clear();
    // SDL counts starts of a subsystem, so this must match exactly one successful start;
    // videoStarted_ sees to that, also when Open fails halfway.
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
  }

  void OnShutdown() override { Close(); }

  bool IsOpen() const { return window_ != nullptr; }
  const std::string& RendererName() const { return rendererName_; }
  // Close leaves driver_ filled, so the open window decides whether there is a name to tell.
  std::string DriverName() const { return window_ ? driver_ : std::string(); }

  // Only queues the event: the application is asked to quit when Pump next polls it.
  void RequestClose() {
    if (!window_) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
  }

  void Resize(glm::ivec2 size) {
    // Sizes below 1 are raised to 1. The Screen values stay as they are until Pump receives the
    // size event.
    if (window_) SDL_SetWindowSize(window_, std::max(1, size.x), std::max(1, size.y));
  }

  void QueueClick(glm::vec2 windowPoint) {
    if (!window_) return;
    // SDL mouse events carry points from the top-left corner, so the pixel position is converted
    // here and Pump converts it back.
    glm::vec2 points = ToWindowPoints(windowPoint);
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
      // Zeroing the event leaves its mouse id at 0, which differs from SDL_TOUCH_MOUSEID, so Pump
      // does not drop it as a touch copy.
      SDL_Event event{};
      event.type = type;
      event.button.windowID = SDL_GetWindowID(window_);
      event.button.button = SDL_BUTTON_LEFT;
      event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      event.button.clicks = 1;
      // Event positions are whole points, so the click can land up to half a point away from the
      // one asked for.
      event.button.x = int(std::lround(points.x));
      event.button.y = int(std::lround(points.y));
      SDL_PushEvent(&event);
    }
  }

  void Present() override {
    ShowScreen();
    SDL_RenderPresent(renderer_);
    // ShowScreen left the window as target; the next frame must draw into the texture again.
    SDL_SetRenderTarget(renderer_, screenTexture_);
  }

  // Composes the window as Present does but does not present it, and reads it back at four bytes a
  // pixel. On failure the result is empty and both sizes are 0.
  std::vector<uint8_t> ReadWindow(int& width, int& height) override {
    ShowScreen();
    glm::ivec2 size = Screen::WindowSize();
    std::vector<uint8_t> pixels(size_t(size.x) * size_t(size.y) * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), size.x * 4) != 0) {
      Log::Error("Reading the window's pixels failed: {0}", SDL_GetError());
      pixels.clear();
      size = {0, 0};
    }
    // Runs after a failed read as well, so that the next frame still draws into the texture.
    SDL_SetRenderTarget(renderer_, screenTexture_);
    width = size.x;
    height = size.y;
    return pixels;
  }

 private:
  // The largest window of the reference shape that takes up at most 90 % of the usable screen.
  static glm::ivec2 FittingSize(glm::ivec2 reference) {
    SDL_Rect usable{0, 0, 0, 0};
    // Without usable bounds a 720 x 1280 area stands in; a 1080 x 1920 reference then opens at 0.6
    // of its size, 648 x 1152.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
      usable = {0, 0, 720, 1280};
    // The tighter side decides. For a 1080 x 1920 reference on a usable 1920 x 1080, width allows
    // 1.6 and height 0.50625, which gives a window of 547 x 972.
    float scale =
        std::min(0.9f * float(usable.w) / float(reference.x), 0.9f * float(usable.h) / float(reference.y));
    // The window does not open larger than the reference, however big the display.
    scale = std::min(scale, 1.0f);
    return {std::max(1, int(std::lround(float(reference.x) * scale))),
            std::max(1, int(std::lround(float(reference.y) * scale)))};
  }

  // The window's size in pixels, which the renderer tells only while it draws into the window itself.
  glm::ivec2 WindowPixels() const {
    SDL_Texture* target = SDL_GetRenderTarget(renderer_);
    if (target) SDL_SetRenderTarget(renderer_, nullptr);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (target) SDL_SetRenderTarget(renderer_, target);
    return {w, h};
  }

  // Called once from Open and again for size events. FitToWindow goes first, since the texture
  // takes its size from Screen.
  void UpdateScreenSize() {
    if (!renderer_) return;
    glm::ivec2 window = WindowPixels();
    if (fitted_) {
      Screen::FitToWindow(window, referenceSize_);
      if (PrepareScreenTexture()) return;
      // Without the texture the game draws into the window as it is.
      fitted_ = false;
      RenderSystem& render = RenderSystem::Current();
      // Sets the same renderer again without a presenter, so frames go straight to the window.
      // fitted_ stays false until the next Open.
      render.SetOutput(render.ReleaseOutput(), nullptr);
    }
    Screen::SetSize(window.x, window.y);
  }

  // The texture the game draws its screen into, of the screen's size, as the renderer's target.
  bool PrepareScreenTexture() {
    // A resize that changes only the bars leaves the screen's size alone, and the texture is kept.
    if (screenTexture_ && screenTextureSize_ == Screen::Size()) return true;
    DropScreenTexture();
    screenTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                       Screen::Width(), Screen::Height());
    if (!screenTexture_ || SDL_SetRenderTarget(renderer_, screenTexture_) != 0) {
      Log::Warning("The game cannot draw into a texture ({0}); it fills the window", SDL_GetError());
      DropScreenTexture();
      return false;
    }
    // The copy into the window replaces pixels outright; with blending, alpha left in the drawn
    // screen would let the black below show through.
    SDL_SetTextureBlendMode(screenTexture_, SDL_BLENDMODE_NONE);
    screenTextureSize_ = Screen::Size();
    return true;
  }

  void DropScreenTexture() {
    if (!screenTexture_) return;
    // The texture is taken off as target before it is destroyed, which leaves the window as
    // target.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_DestroyTexture(screenTexture_);
    screenTexture_ = nullptr;
  }

  // Puts the drawn screen into its place in the window and blackens the bars; the window is the target
  // afterwards.
  void ShowScreen() {
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    Rect rect = Screen::WindowRect();
    // WindowRect counts y from the bottom and SDL from the top. In a window 700 high, a rect at y
    // 83 with height 533 is placed at 700 - 616 = 84.
    SDL_Rect place{int(rect.x), Screen::WindowSize().y - int(rect.y + rect.height), int(rect.width),
                   int(rect.height)};
    SDL_RenderCopy(renderer_, screenTexture_, nullptr, &place);
  }

  // The window's scale of pixels per point (its own unit for sizes and mouse positions).
  glm::vec2 PixelsPerPoint() const {
    int w = 1, h = 1;
    // On a high-density display a window 540 points wide may have 1080 pixels, a scale of 2. The
    // lower bound of 1 below keeps the division from meeting a zero.
    SDL_GetWindowSize(window_, &w, &h);
    return glm::vec2(Screen::WindowSize()) / glm::vec2(float(std::max(1, w)), float(std::max(1, h)));
  }

  // Window points (origin top-left, y down) to window pixels from the bottom-left corner, and back.
  glm::vec2 ToWindowPixels(float x, float y) const {
    glm::vec2 scale = PixelsPerPoint();
    // With scale 1 and a window 320 high, a point at y 20 becomes pixel y 300; ToWindowPoints
    // undoes this.
    return {x * scale.x, float(Screen::WindowSize().y) - y * scale.y};
  }
  glm::vec2 ToWindowPoints(glm::vec2 pixels) const {
    glm::vec2 scale = PixelsPerPoint();
    return {pixels.x / scale.x, (float(Screen::WindowSize().y) - pixels.y) / scale.y};
  }

  static int Button(Uint8 sdlButton) {
    switch (sdlButton) {
      case SDL_BUTTON_LEFT:
        return 0;
      case SDL_BUTTON_RIGHT:
        return 1;
      case SDL_BUTTON_MIDDLE:
        return 2;
      default:
        // Pump drops buttons that map to -1.
        return -1;
    }
  }

  void Pump() {
    if (!window_) return;
    InputSystem& input = InputSystem::Current();
    using Kind = InputSystem::Event::Kind;
    SDL_Event event;
    // Empties the whole queue on each call, so several presses and moves can reach the input
    // system in one go, in their order.
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          app_->Quit();
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) app_->Quit();
          // One resize can bring both events; the second finds the texture at the right size and
          // keeps it.
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              event.window.event == SDL_WINDOWEVENT_RESIZED)
            UpdateScreenSize();
          break;
        case SDL_MOUSEMOTION:
          // SDL also reports touches as mouse events. They are skipped here and for buttons, as
          // the finger cases below already push them.
          if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.PushFromWindow(
                {Kind::Move, ToWindowPixels(float(event.motion.x), float(event.motion.y)), 0});
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (event.button.which != SDL_TOUCH_MOUSEID && Button(event.button.button) >= 0)
            input.PushFromWindow({event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                                  ToWindowPixels(float(event.button.x), float(event.button.y)),
                                  Button(event.button.button)});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          // The first finger is the primary pointer; finger positions are 0 … 1 over the window.
          if (finger_ && event.tfinger.fingerId != *finger_) break;
          // Finger y runs downwards, so it is flipped: (0.25, 0.25) in a 480 x 320 window becomes
          // pixel (120, 240).
          glm::vec2 p = glm::vec2(event.tfinger.x, 1.0f - event.tfinger.y) * glm::vec2(Screen::WindowSize());
          if (event.type == SDL_FINGERDOWN) {
            // Until this finger lifts, events of other fingers are dropped by the check above.
            finger_ = event.tfinger.fingerId;
            input.PushFromWindow({Kind::Down, p, 0});
          } else if (event.type == SDL_FINGERUP) {
            finger_.reset();
            input.PushFromWindow({Kind::Up, p, 0});
          } else {
            input.PushFromWindow({Kind::Move, p, 0});
          }
          break;
        }
        default:
          break;
      }
    }
  }

  // Set by Open and kept after Close; Pump uses it only while a window is open.
  Application* app_ = nullptr;
  SDL_Window* window_ = nullptr;
  // The window's renderer, owned by the render system's output.
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* screenTexture_ = nullptr;
  glm::ivec2 screenTextureSize_{0, 0};
  glm::ivec2 referenceSize_{Screen::kDefaultWidth, Screen::kDefaultHeight};
  // Whether the screen is fitted into the window (drawn into the texture) rather than filling it.
  bool fitted_ = false;
  bool videoStarted_ = false;
  bool pumpAdded_ = false;
  std::string driver_;
  std::string rendererName_;
  // The finger now acting as pointer, empty while none is down.
  std::optional<SDL_FingerID> finger_;
};

}  // namespace

bool OpenWindow(Application& app, const WindowOptions& options, std::string& error) {
  // The other functions use FindSystem instead and answer with false, an empty name or no action
  // when there is no SdlWindow.
  return app.System<SdlWindow>().Open(app, options, error);
}

void CloseWindow(Application& app) {
  if (auto* window = app.FindSystem<SdlWindow>()) window->Close();
}

bool HasWindow(Application& app) {
  auto* window = app.FindSystem<SdlWindow>();
  return window && window->IsOpen();
}

std::string RendererName(Application& app) {
  auto* window = app.FindSystem<SdlWindow>();
  return window ? window->RendererName() : std::string();
}

std::string VideoDriverName(Application& app) {
  auto* window = app.FindSystem<SdlWindow>();
  return window ? window->DriverName() : std::string();
}

void RequestClose(Application& app) {
  if (auto* window = app.FindSystem<SdlWindow>()) window->RequestClose();
}

void ResizeWindow(Application& app, glm::ivec2 size) {
  if (auto* window = app.FindSystem<SdlWindow>()) window->Resize(size);
}

void QueueClick(Application& app, glm::vec2 windowPoint) {
  if (auto* window = app.FindSystem<SdlWindow>()) window->QueueClick(windowPoint);
}

}  // namespace engine::platform
