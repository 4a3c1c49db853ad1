#pragma once

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/rx/subject.h"
#include "kit/collections/reactive_list.h"

namespace Tessmor::Brackenkit {
class UiElement;
}

namespace Tessmor::Glimmerfold {

class ICanPickUp;
class IVisuals;

// The input hub: pickable item visuals publish their pointer happenings here, and the controllers
// that react subscribe. Created once at start-up on its own object "GameEvents" that survives scene
// loads. Every stream is a plain subject: a publication reaches the subscribers of that moment.
class GameEvents : public engine::Component {
 public:
  // A shared list of selected item visuals; nothing else uses it.
  ReactiveList<engine::Ref<IVisuals>>& SelectedItems() { return selectedItems_; }

  engine::Observable<ICanPickUp*> Click() const { return click_.AsObservable(); }
  engine::Observable<ICanPickUp*> Drag() const { return drag_.AsObservable(); }
  engine::Observable<ICanPickUp*> BeginDrag() const { return beginDrag_.AsObservable(); }
  engine::Observable<ICanPickUp*> EndDrag() const { return endDrag_.AsObservable(); }
  // Nothing publishes on it.
  engine::Observable<Brackenkit::UiElement*> UIClick() const { return uiClick_.AsObservable(); }

  void PublishClick(ICanPickUp* source) { click_.OnNext(source); }
  void PublishDrag(ICanPickUp* source) { drag_.OnNext(source); }
  void PublishBeginDrag(ICanPickUp* source) { beginDrag_.OnNext(source); }
  void PublishEndDrag(ICanPickUp* source) { endDrag_.OnNext(source); }

 protected:
  // Ends every stream: its subscribers are told that it has ended.
  void OnDeactivated() override;

 private:
  ReactiveList<engine::Ref<IVisuals>> selectedItems_;
  engine::Subject<ICanPickUp*> click_;
  engine::Subject<ICanPickUp*> drag_;
  engine::Subject<ICanPickUp*> beginDrag_;
  engine::Subject<ICanPickUp*> endDrag_;
  engine::Subject<Brackenkit::UiElement*> uiClick_;
};

}  // namespace Tessmor::Glimmerfold
