/*
 * Runs the dialogue box as coroutines over a queue of steps. Enqueue starts ShowNext when the box
 * is idle, ShowNext takes the front step to Show, and a background click goes through NextClicked
 * to the next step or to Hide. isShowing_ stays true from the start of a show to the end of a
 * hide, and the waiting tasks watch it. hidesRunning_ makes shows wait for hides, and the last
 * hide to finish restarts a queue that filled meanwhile.
 */
#include "kit/ui/dialogue_controller.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/rect_transform.h"
#include "engine/core/time.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tweens.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_tweens.h"
#include "kit/ui/mask_overlay.h"
#include "kit/ui/text_dialogue_content.h"
#include "kit/util/transform_extension.h"

namespace Tessmor::Brackenkit {

namespace {

constexpr float kFadeSeconds = 0.3f;
constexpr float kSlideSeconds = 0.3f;
constexpr float kResizeSeconds = 0.3f;
// A click advances a step only once it has been up this long, so a click meant for the last step
// does not skip the next one.
constexpr float kMinimumContentSeconds = 0.5f;

// Tweens one axis of a rectangle's size to `size`, keeping its anchors.
void ResizeAxis(engine::RectTransform& rect, engine::RectTransform::Axis axis, float size) {
  // Index into the size vector that matches the axis: 0 for width, 1 for height.
  const int index = axis == engine::RectTransform::Axis::Horizontal ? 0 : 1;
  // The tween outlives this call, so its callbacks hold a reference and test it on every use
  // instead of keeping a raw pointer.
  engine::Ref<engine::RectTransform> resized = &rect;
  engine::Tweens::To([resized, index] { return resized ? resized->Size()[index] : 0.0f; },
                     [resized, axis](float value) {
                       if (resized) resized->SetSizeWithCurrentAnchors(axis, value);
                     },
                     size, kResizeSeconds, &rect);
}

}  // namespace

MaskOverlay* DialogueController::Mask() const {
  return maskOverlay.Get();
}

DialogueController& DialogueController::Enqueue(Options options) {
  queue_.push_back(std::move(options));
  // Show sets isShowing_ before its first wait, so when three steps are enqueued in a row on an
  // idle box, the first starts and the other two stay queued.
  if (!isShowing_) ShowNext().Forget();
  return *this;
}

engine::Task<void> DialogueController::ShowNext() {
  if (queue_.empty()) {
    co_await Hide(false);
    co_return;
  }
  // Taken off the queue before showing, so the queue holds only waiting steps and NextClicked can
  // tell from an empty one that this step is the last.
  Options next = queue_.front();
  queue_.pop_front();
  co_await Show(next, false);
}

engine::Task<void> DialogueController::Show(Options options) {
  co_await Show(std::move(options), false);
}

engine::Task<void> DialogueController::Show(Options options, bool) {
  // A null step ends here, before it changes any state.
  if (!options) co_return;
  // A show asked for during a hide comes after it, so the box does not end hidden with the step unseen.
  if (hidesRunning_ > 0) co_await engine::WaitWhile([this] { return hidesRunning_ > 0; });

  // Remembered before the flag is set: only a closed box fades in and raises the mask, while a
  // following step replaces the content in place.
  const bool wasShowing = isShowing_;
  isShowing_ = true;
  // Must come before current_ is set, because ClearContents also resets current_.
  if (options->clear) ClearContents();
  current_ = options;
  currentContentTime_ = 0.0f;
  SetEnabled(true);

  if (!wasShowing) {
    if (engine::CanvasGroup* group = mainGroup.Get()) {
      group->GetGameObject().SetActive(true);
      group->SetAlpha(0.0f);
    }
    FadeTo(1.0f);
    if (MaskOverlay* mask = maskOverlay.Get()) co_await mask->ShowMask();
    // Comes after the mask's own wait, so a first step's content appears 0.3 s after the mask is
    // up. The step's clock is already running by then.
    co_await engine::Delay(kFadeSeconds);
  }

  using Position = DialogueContentOptions::Position;
  Position position = options->position;
  // A step at None after one at Top resolves to Top; with no earlier step it resolves to Center.
  if (position == Position::None) position = lastPosition == Position::None ? Position::Center : lastPosition;
  options->position = position;
  lastPosition = position;

  if (engine::RectTransform* box = contentBox.Get()) {
    if (engine::RectTransform* anchor = PositionContainer(position)) box->SetParent(anchor, true);
    // Zero in the new parent's space is that container's origin, so the box slides there from
    // wherever it was.
    engine::DOLocalMove(*box, glm::vec3(0.0f), kSlideSeconds);
  }

  engine::RectTransform* container = contentContainer.Get();
  // Only text content creates an object; other content, or none, adds nothing to the container.
  if (auto* text = dynamic_cast<TextDialogueContent*>(options->content.get()); text && container) {
    if (engine::Text* label = textPrefab.Instantiate(&container->GetGameObject())) {
      label->SetText(TextDialogueContent::Evaluator()(*text));
      currentContentElements.emplace_back(&label->GetGameObject());
    }
  }
  if (container) TransformExtension::RefreshHierarchySize(*container);

  // The parent's size is read below only after two frame ends, once the new content has been laid
  // out.
  co_await engine::EndOfFrame();
  co_await engine::EndOfFrame();

  if (engine::RectTransform* background = backgroundContainer.Get()) {
    if (auto* parent = dynamic_cast<engine::RectTransform*>(background->Parent())) {
      const glm::vec2 size = parent->Size();
      ResizeAxis(*background, engine::RectTransform::Axis::Horizontal, size.x);
      ResizeAxis(*background, engine::RectTransform::Axis::Vertical, size.y);
    }
  }

  // Watches the box, not the step: in a queue of three, the first step's task stays pending until
  // the box closes after the third.
  if (options->defaultContinue) co_await engine::WaitWhile([this] { return isShowing_; });
}

engine::Task<void> DialogueController::Hide(bool withMask) {
  // Raised before the first wait, so a Show called right after this one already sees the hide.
  ++hidesRunning_;
  SetEnabled(false);
  showRef_ = -1;
  FadeTo(0.0f);
  MaskOverlay* mask = maskOverlay.Get();
  // Has to be decided before ClearContents, which drops the step that holds hideWithUnmask.
  if (mask && (withMask || !mask->IsUnmask() || (current_ && current_->hideWithUnmask)))
    co_await mask->HideMask();
  co_await engine::Delay(kFadeSeconds);
  ClearContents();
  if (engine::CanvasGroup* group = mainGroup.Get()) group->GetGameObject().SetActive(false);
  // Cleared only after the fade; until then Enqueue just adds to the queue, which the check below
  // picks up.
  isShowing_ = false;
  --hidesRunning_;
  // A step queued while the box was hiding opens it again.
  if (hidesRunning_ == 0 && !queue_.empty()) ShowNext().Forget();
}

engine::Task<void> DialogueController::WaitForCompletion() {
  co_await engine::WaitUntil([this] { return !isShowing_; });
}

void DialogueController::ClearContents() {
  current_.reset();
  for (const auto& element : currentContentElements)
    if (engine::GameObject* object = element.Get()) engine::Destroy(object);
  currentContentElements.clear();
}

void DialogueController::NextClicked(UiElement*) {
  // A step without defaultContinue ignores clicks, so other code has to move the dialogue on.
  if (currentContentTime_ < kMinimumContentSeconds || !current_ || !current_->defaultContinue) return;
  engine::Log::Info("Next");
  if (queue_.empty()) {
    Hide(false).Forget();
  } else {
    ShowNext().Forget();
  }
}

void DialogueController::Press() {
  UiElement::Press();
}

void DialogueController::OnActivated() {
  UiElement::OnActivated();
  if (engine::CanvasGroup* group = mainGroup.Get()) {
    group->SetAlpha(0.0f);
    group->GetGameObject().SetActive(false);
  }
  // Dropping the old subscription first keeps a repeated activation from running NextClicked twice
  // for one click.
  disposables.Clear();
  if (UiElement* background = bgElement.Get())
    background->Click().Subscribe([this](UiElement* source) { NextClicked(source); }).AddTo(disposables);
}

void DialogueController::OnDeactivated() {
  UiElement::OnDeactivated();
  disposables.Clear();
}

void DialogueController::OnAfterUpdate() {
  currentContentTime_ += engine::Time::DeltaTime();
}

engine::RectTransform* DialogueController::PositionContainer(
    DialogueContentOptions::Position position) const {
  switch (position) {
    case DialogueContentOptions::Position::Center:
      return containerPositionCenter.Get();
    case DialogueContentOptions::Position::Top:
      return containerPositionTop.Get();
    case DialogueContentOptions::Position::Bottom:
      return containerPositionBottom.Get();
    // Show resolves None before it asks; a null result leaves the box under its present parent.
    case DialogueContentOptions::Position::None:
      break;
  }
  return nullptr;
}

void DialogueController::FadeTo(float alpha) {
  // Two live fades would both write the group's alpha, so the old one is stopped before the new
  // one starts.
  if (fade_.IsActive()) fade_.Kill();
  engine::CanvasGroup* group = mainGroup.Get();
  if (!group) return;
  fade_ = engine::DOFade(*group, alpha, kFadeSeconds);
}

}  // namespace Tessmor::Brackenkit
