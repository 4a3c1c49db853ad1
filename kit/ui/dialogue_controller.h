#pragma once

#include <deque>
#include <memory>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/template.h"
#include "engine/rx/disposable.h"
#include "engine/tasks/task.h"
#include "engine/tween/tween.h"
#include "kit/ui/dialogue_content_options.h"
#include "kit/ui/ui_element.h"

namespace engine {
class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

namespace Tessmor::Brackenkit {

class DialogueAsset;
class MaskOverlay;

// The queued dialogue box: a panel that shows one step of a conversation at a time at the centre, the
// top or the bottom of the screen, dims the rest of the screen with the mask, and advances when the
// player clicks its background. The component is enabled exactly while a step is up.
class DialogueController : public UiElement {
 public:
  // The whole box: faded in and out, hidden while the box is hidden.
  engine::Ref<engine::CanvasGroup> mainGroup;
  // Parent of the content objects.
  engine::Ref<engine::RectTransform> contentContainer;
  // Resized to its parent once a step's content is laid out.
  engine::Ref<engine::RectTransform> backgroundContainer;
  // Instantiated for every text step.
  engine::Template<engine::Text> textPrefab;
  // Its clicks advance the dialogue.
  engine::Ref<UiElement> bgElement;
  engine::Ref<MaskOverlay> maskOverlay;
  // The box that moves between the position containers.
  engine::Ref<engine::RectTransform> contentBox;
  engine::Ref<engine::RectTransform> containerPositionCenter;
  engine::Ref<engine::RectTransform> containerPositionTop;
  engine::Ref<engine::RectTransform> containerPositionBottom;
  // Authored with the box; nothing reads it.
  const DialogueAsset* asset = nullptr;

  using Options = std::shared_ptr<DialogueContentOptions>;

  // Queues a step; when the box is not showing, the queue starts at once.
  DialogueController& Enqueue(Options options);
  // Shows the next queued step, or hides the box when none is left.
  engine::Task<void> ShowNext();
  engine::Task<void> Show(Options options);
  // Shows the step at once, whatever is queued (`clearQueue` changes nothing). Completes once the
  // background resize has started, or, for a step with `defaultContinue`, once the box is hidden. Asked
  // for while a hide runs, it waits for the hide to end and then shows.
  engine::Task<void> Show(Options options, bool clearQueue);
  // Fades the box out and ends the showing; the mask goes too with `withMask`, when it has no hole, or
  // when the current step says so. A step queued meanwhile is shown after the hide.
  engine::Task<void> Hide(bool withMask);
  // Completes once the box is not showing.
  engine::Task<void> WaitForCompletion();
  // Removes the current step and its content objects.
  void ClearContents();
  // Advances past the current step on a background click, once the step has been up for 0.5 s.
  void NextClicked(UiElement* source);
  bool CheckIsShowing() const { return isShowing_; }
  bool IsNotShowing() const { return !isShowing_; }
  MaskOverlay* Mask() const;

  // The step on screen, or nullptr.
  const Options& Current() const { return current_; }
  void SetCurrent(Options options) { current_ = std::move(options); }
  // True from the start of a show until the end of the next hide.
  bool IsShowing() const { return isShowing_; }
  void SetIsShowing(bool value) { isShowing_ = value; }
  int ShowRef() const { return showRef_; }
  void SetShowRef(int value) { showRef_ = value; }
  bool CanClickNext() const { return canClickNext_; }
  void SetCanClickNext(bool value) { canClickNext_ = value; }
  // Steps waiting to be shown, first in first out.
  std::deque<Options>& Queue() { return queue_; }
  void SetQueue(std::deque<Options> queue) { queue_ = std::move(queue); }
  // Seconds since the current step began to show.
  float CurrentContentTime() const { return currentContentTime_; }
  void SetCurrentContentTime(float value) { currentContentTime_ = value; }
  // The content objects made since the last clear.
  const std::vector<engine::Ref<engine::GameObject>>& CurrentContentElements() const {
    return currentContentElements;
  }

  void Press() override;

 protected:
  // Hides the box's group and subscribes to the background's clicks.
  void OnActivated() override;
  // Ends the background-click subscription.
  void OnDeactivated() override;
  // Counts the current step's display time.
  void OnAfterUpdate() override;

 private:
  engine::RectTransform* PositionContainer(DialogueContentOptions::Position position) const;
  // Replaces a running fade of the box's alpha.
  void FadeTo(float alpha);

  std::vector<engine::Ref<engine::GameObject>> currentContentElements;
  engine::DisposableBag disposables;
  DialogueContentOptions::Position lastPosition = DialogueContentOptions::Position::None;
  Options current_;
  bool isShowing_ = false;
  int showRef_ = -1;
  bool canClickNext_ = false;
  std::deque<Options> queue_;
  float currentContentTime_ = 0.0f;
  // Hides under way; a show waits for them to end.
  int hidesRunning_ = 0;
  engine::Tween fade_;
};

}  // namespace Tessmor::Brackenkit
