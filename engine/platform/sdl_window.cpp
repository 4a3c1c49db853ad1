/*
 * Keeps one SDL window per application as a subsystem, together with the renderer that draws into
 * it. Opening starts SDL video, creates the window, hands a wrapped renderer to the RenderSystem
 * and registers an event pump with the InputSystem; the pump then turns SDL events into pointer
 * events, new screen sizes and quit requests. Closing undoes this in reverse, renderer before
 * window before video system, and the free functions at the end look the subsystem up and forward
 * to it.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/application.h"
#include "engine/core/log.h"
#include "engine/input/input_system.h"
#include "engine/platform/window.h"
#include "engine/render/render_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/render/sdl_renderer.h"

namespace engine::platform {
namespace {

// The open window of one application and its event pump.
class SdlWindow final : public Subsystem {
 public:
  ~SdlWindow() override { Close(); }

  // Once SDL video has started, each failure path fills `error` before it calls Close(), which
  // takes down what was opened so far. A second call with the window open changes nothing and
  // succeeds.
  bool Open(Application& app, const WindowOptions& options, std::string& error) {
    if (window_) return true;
    app_ = &app;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      error = std::string("the video system did not start (") + SDL_GetError() + ")";
      return false;
    }
    videoStarted_ = true;
    // The driver is known only after video has started. SDL returns null when there is none; the
    // empty string that stands for it counts as no display below.
    const char* driver = SDL_GetCurrentVideoDriver();
    driver_ = driver ? driver : "";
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
    // The index -1 lets SDL pick the first render driver that supports the flag; software is tried
    // only when no accelerated one works.
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
      error = std::string("no renderer works with this display (") + SDL_GetError() + ")";
      Close();
      return false;
    }
    std::unique_ptr<Renderer> wrapped = WrapSdlRenderer(renderer);
    // Read before the move below leaves `wrapped` empty.
    rendererName_ = wrapped->Name();
    RenderSystem::Current().SetOutput(std::move(wrapped));
    UpdateScreenSize();
    // The event source stays registered after Close(), so a window opened again must not add a
    // second one. Pump() returns at once while no window is open.
    if (!pumpAdded_) {
      InputSystem::Current().AddEventSource([this] { Pump(); });
      pumpAdded_ = true;
    }
    Log::Info("Window open: {0} x {1} pixels, {2} renderer, {3} video", Screen::Width(), Screen::Height(),
              rendererName_, driver_);
    return true;
  }

  void Close() {
    if (app_ && window_) {
      // The renderer belongs to the window and goes first.
      if (auto* render = app_->FindSystem<RenderSystem>()) render->ReleaseOutput().reset();
    }
    if (window_) SDL_DestroyWindow(window_);
    // Resetting the handle here and the flag below makes Close() repeatable, as OnShutdown() and
    // the destructor both call it.
    window_ = nullptr;
    rendererName_.clear();
    // SDL counts subsystem starts, so this must run once for the one start made in Open().
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    videoStarted_ = false;
  }

  void OnShutdown() override { Close(); }

  bool IsOpen() const { return window_ != nullptr; }
  const std::string& RendererName() const { return rendererName_; }
  // `driver_` keeps its text after Close(), so the open window decides whether it is reported.
  std::string DriverName() const { return window_ ? driver_ : std::string(); }

  // Only queues the event: the application is asked to quit when Pump() next polls it.
  void RequestClose() {
    if (!window_) return;
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = SDL_WINDOWEVENT_CLOSE;
    event.window.windowID = SDL_GetWindowID(window_);
    SDL_PushEvent(&event);
  }

 private:
  // The largest window of the reference shape that takes up at most 90 % of the usable screen.
  static glm::ivec2 FittingSize(glm::ivec2 reference) {
    SDL_Rect usable{0, 0, 0, 0};
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
      usable = {0, 0, 720, 1280};
    // The tighter side decides. A usable area of 1920 x 1080 with the reference 1080 x 1920 gives
    // min(1.6, 0.50625), so the window is 547 x 972.
    float scale =
        std::min(0.9f * float(usable.w) / float(reference.x), 0.9f * float(usable.h) / float(reference.y));
    // A large screen does not enlarge the window beyond the reference size.
    scale = std::min(scale, 1.0f);
    return {std::max(1, int(std::lround(float(reference.x) * scale))),
            std::max(1, int(std::lround(float(reference.y) * scale)))};
  }

  // Asks the renderer rather than the window, because on high-DPI displays the output has more
  // pixels than the window has points.
  void UpdateScreenSize() {
    Renderer* output = RenderSystem::Current().Output();
    if (!output) return;
    glm::ivec2 size = output->OutputSize();
    Screen::SetSize(size.x, size.y);
  }

  // Window points to screen pixels, origin bottom-left.
  glm::vec2 ToScreen(float x, float y) const {
    // A window of 400 x 800 points with 800 x 1600 pixels scales by 2, so the point (100, 200),
    // counted from the top, becomes (200, 1200), counted from the bottom.
    int w = 1, h = 1;
    SDL_GetWindowSize(window_, &w, &h);
    float sx = float(Screen::Width()) / float(std::max(1, w));
    float sy = float(Screen::Height()) / float(std::max(1, h));
    return {x * sx, float(Screen::Height()) - y * sy};
  }

  // Maps to the input system's numbers; -1 marks further buttons, which Pump() drops.
  static int Button(Uint8 sdlButton) {
    switch (sdlButton) {
      case SDL_BUTTON_LEFT:
        return 0;
      case SDL_BUTTON_RIGHT:
        return 1;
      case SDL_BUTTON_MIDDLE:
        return 2;
      default:
        return -1;
    }
  }

  void Pump() {
    if (!window_) return;
    InputSystem& input = InputSystem::Current();
    using Kind = InputSystem::Event::Kind;
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
      switch (event.type) {
        case SDL_QUIT:
          app_->Quit();
          break;
        case SDL_WINDOWEVENT:
          if (event.window.event == SDL_WINDOWEVENT_CLOSE) app_->Quit();
          if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
              event.window.event == SDL_WINDOWEVENT_RESIZED)
            UpdateScreenSize();
          break;
        case SDL_MOUSEMOTION:
          // SDL also reports touches as mouse events under this id. They are skipped here and for
          // the buttons below, as the finger events already deliver them.
          if (event.motion.which != SDL_TOUCH_MOUSEID)
            input.Push({Kind::Move, ToScreen(float(event.motion.x), float(event.motion.y)), 0});
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (event.button.which != SDL_TOUCH_MOUSEID && Button(event.button.button) >= 0)
            input.Push({event.type == SDL_MOUSEBUTTONDOWN ? Kind::Down : Kind::Up,
                        ToScreen(float(event.button.x), float(event.button.y)), Button(event.button.button)});
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: {
          // The first finger is the primary pointer; finger positions are 0 … 1 over the window.
          if (finger_ && event.tfinger.fingerId != *finger_) break;
          // Finger y runs downwards, so it is flipped: 0.25 on a screen 1600 pixels high gives
          // 1200.
          glm::vec2 p{event.tfinger.x * float(Screen::Width()),
                      (1.0f - event.tfinger.y) * float(Screen::Height())};
          if (event.type == SDL_FINGERDOWN) {
            finger_ = event.tfinger.fingerId;
            input.Push({Kind::Down, p, 0});
          } else if (event.type == SDL_FINGERUP) {
            // Frees the role of primary pointer for the next finger that goes down.
            finger_.reset();
            input.Push({Kind::Up, p, 0});
          } else {
            input.Push({Kind::Move, p, 0});
          }
          break;
        }
        default:
          break;
      }
    }
  }

  Application* app_ = nullptr;
  SDL_Window* window_ = nullptr;
  bool videoStarted_ = false;
  bool pumpAdded_ = false;
  std::string driver_;
  std::string rendererName_;
  std::optional<SDL_FingerID> finger_;
};

}  // namespace

bool OpenWindow(Application& app, const WindowOptions& options, std::string& error) {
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

}  // namespace engine::platform
