/*
 * Polls the primary mouse button on every update and turns it into a pointer that fades in on
 * press, follows the mouse while held and fades out on release. The subscriptions start once in
 * OnStarted and share one bag, which OnDestroyed clears because their callbacks capture this
 * object. Each activation begins by hiding the pointer.
 */
#include "game/play/views/show_pointer_controller.h"

#include <glm/vec2.hpp>

#include "engine/core/rect_transform.h"
#include "engine/input/input.h"
#include "engine/rx/every_update.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/ui_tweens.h"
#include "kit/ui/canvas_helper.h"

namespace Tessmor::Glimmerfold {

void ShowPointerController::OnStarted() {
  engine::EveryUpdate()
      .Subscribe([this](const int64_t&) {
        if (engine::Input::GetMouseButtonDown(0)) ShowPointer();
      })
      .AddTo(disposables);
  engine::EveryUpdate()
      .Subscribe([this](const int64_t&) {
        if (engine::Input::GetMouseButtonUp(0)) HidePointer();
      })
      .AddTo(disposables);
  engine::EveryUpdate()
      .Subscribe([this](const int64_t&) {
        // Position is written only while the button is held, so the pointer fades out where it was
        // released.
        if (!engine::Input::GetMouseButton(0) || !_pointer || !_pointerCanvas) return;
        glm::vec3 screen = engine::Input::MousePosition();
        _pointer->SetAnchoredPosition(_pointerCanvas->ScreenToCanvasPos({screen.x, screen.y}));
      })
      .AddTo(disposables);
}

void ShowPointerController::OnActivated() {
  HidePointer();
}

void ShowPointerController::OnDestroyed() {
  fade.Kill();
  disposables.Clear();
}

void ShowPointerController::FadeTo(float alpha) {
  // A quick tap can reverse a running fade; ending the old one first keeps two tweens from driving
  // the same alpha.
  fade.Kill();
  if (_pointerCanvasGroup) fade = engine::DOFade(*_pointerCanvasGroup, alpha, kFadeSeconds);
}

void ShowPointerController::ShowPointer() {
  _showingPointer = true;
  FadeTo(1.0f);
}

void ShowPointerController::HidePointer() {
  _showingPointer = false;
  FadeTo(0.0f);
}

}  // namespace Tessmor::Glimmerfold
